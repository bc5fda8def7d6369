// https is verified: a loopback server with a self-signed certificate is refused at the handshake, and the
// request hands on nothing.

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <httplib.h>

#include "tests/platform/NetFixture.h"

namespace engine::platform {
namespace {

// A certificate for 127.0.0.1 that signs itself: no authority the system trusts vouches for it.
struct SelfSigned {
    // The signature covers the fields set before it, so signing comes last. Issuer and subject are
    // the same name and the key signs itself.
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // Valid from now for an hour, so the refusal cannot be put down to an expired certificate.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(WebTls, ASelfSignedCertificateIsRefused) {
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    server.set_keep_alive_max_count(1);
    // Written on the server's thread and read here only after the join, so it needs no lock.
    bool served = false;
    server.Get("/allcomman.xml", [&served](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("<GameData/>", "application/xml");
    });
    // Binding before the thread starts makes the port known here without a handover between
    // threads.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&server] { server.listen_after_bind(); });
    // Both the request and the later stop() need a server that is already running.
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    MainThreadQueue queue;
    ImagePictures pictures;
    std::optional<WebResult> got;
    {
        WebRequestsCurl web(queue, pictures, quickLimits());
        web.getText("https://127.0.0.1:" + std::to_string(port) + "/allcomman.xml",
                    [&got](const WebResult& r) { got = r; });
        // The queue is drained while waiting, and the ten-second bound turns a lost callback into
        // a failed assertion instead of a hang.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!got && std::chrono::steady_clock::now() < giveUp) {
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The join comes before the next ASSERT, which may return early: destroying a thread that is
    // still joinable ends the process.
    server.stop();
    thread.join();
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok);
    EXPECT_TRUE(got->body.empty());
    // The reason is checked too, so that a timeout or a refused connection cannot pass for a
    // rejected certificate.
    EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
    EXPECT_FALSE(served) << "no request may be sent over an unverified connection";
}

}  // namespace
}  // namespace engine::platform
