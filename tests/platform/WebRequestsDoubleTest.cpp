// The web requests' double behaves like the real ones where game code can tell: completions come on a later
// drain, a status outside 2xx fails without a body, pictures are decoded and registered, abortAll drops.

#include <gtest/gtest.h>

#include "engine/platform/WebRequestsDouble.h"
#include "frontend/ImageDecoderSdl.h"
#include "tools/confighost/PictureMaker.h"

namespace engine::platform {
namespace {

class WebRequestsDoubleTest : public ::testing::Test {
protected:
    void SetUp() override { pictures.setDecoder(std::make_shared<ImageDecoderSdl>()); }

    MainThreadQueue queue;
    ImagePictures pictures;
    WebRequestsDouble web{queue, pictures};
    std::vector<WebResult> results;
    WebCompletion keep = [this](const WebResult& r) { results.push_back(r); };
};

TEST_F(WebRequestsDoubleTest, AnswersOnTheNextDrainAsSet) {
    web.answer("http://h/a.xml", "<GameData/>");
    web.answer("http://h/b.xml", "<GameData/>", 500);
    web.fail("http://h/c.xml", "Connection refused");
    // The last address has no answer set; it must still complete, as a failure naming the address,
    // instead of staying in flight.
    for (const char* url : {"http://h/a.xml", "http://h/b.xml", "http://h/c.xml", "http://h/none.xml"}) {
        web.getText(url, keep);
    }
    EXPECT_TRUE(results.empty()) << "never inside the call that asked";
    EXPECT_EQ(web.inFlight(), 4u);
    queue.drain();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].body, "<GameData/>");
    EXPECT_FALSE(results[1].ok);
    EXPECT_EQ(results[1].status, 500);
    // A body was set for this address, but the 500 status makes the double withhold it.
    EXPECT_TRUE(results[1].body.empty());
    EXPECT_EQ(results[2].error, "Connection refused");
    EXPECT_EQ(results[3].error, "no answer set for http://h/none.xml");
    EXPECT_EQ(web.inFlight(), 0u);
    EXPECT_EQ(web.requested().size(), 4u);
}

TEST_F(WebRequestsDoubleTest, DecodesPicturesAndDropsWhatWasAborted) {
    web.answer("http://h/ad.png", ridgeshot::confighost::drawPicturePng("ad", 8, 4));
    // Declares 30000 by 30000 pixels, so it is refused for its size although the answer itself
    // arrives.
    web.answer("http://h/huge.png", ridgeshot::confighost::drawPicturePng("huge", 30000, 30000));
    web.getImage("http://h/ad.png", keep);
    web.getImage("http://h/huge.png", keep);
    queue.drain();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok) << results[0].error;
    EXPECT_EQ(results[0].picture.width, 8);
    EXPECT_FALSE(results[1].ok);
    EXPECT_NE(results[1].error.find("too large"), std::string::npos);
    // This address has an answer, so only abortAll keeps a third result from arriving at the
    // drain.
    web.getText("http://h/ad.png", keep);
    web.abortAll();
    queue.drain();
    EXPECT_EQ(results.size(), 2u);
}

}  // namespace
}  // namespace engine::platform
