#pragma once
// Runs a test in the Europe/Berlin time zone (CET, CEST from the last Sunday of March), the local zone the wall
// clock tests read; the previous zone comes back afterwards.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine::platform::testing {

class BerlinTime {
public:
    BerlinTime() {
        if (const char* tz = std::getenv("TZ")) {
            previous_ = tz;
        }
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    ~BerlinTime() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    BerlinTime(const BerlinTime&) = delete;
    BerlinTime& operator=(const BerlinTime&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace engine::platform::testing
