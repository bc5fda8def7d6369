// The rules file of the config host: an object of paths, each an object of the settings ConfigHost.h lists.

#include <nlohmann/json.hpp>

#include "tools/confighost/ConfigHost.h"

namespace ridgeshot::confighost {
namespace {

using Json = nlohmann::json;

// A number written as 1.0 is refused, since JSON keeps it as floating point. An unsigned value too
// large for 64 signed bits turns negative in the conversion and is refused too. On failure, out is
// left alone.
bool readInteger(const Json& value, int64_t& out, std::string& error, const std::string& where) {
    if (!value.is_number_integer() || value.get<int64_t>() < 0) {
        error = where + ": expected a whole number of at least 0";
        return false;
    }
    out = value.get<int64_t>();
    return true;
}

// Strict on purpose of clear rules files: 1 and "true" are not accepted for true.
bool readFlag(const Json& value, bool& out, std::string& error, const std::string& where) {
    if (!value.is_boolean()) {
        error = where + ": expected true or false";
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool readText(const Json& value, std::string& out, std::string& error, const std::string& where) {
    if (!value.is_string()) {
        error = where + ": expected a string";
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// Applies one setting to the rule, or fills error and returns false. The text in where starts the
// message, as in: "/config.xml" drip: expected a whole number of at least 0.
bool readSetting(const std::string& key, const Json& value, PathRule& rule, std::string& error,
                 const std::string& where) {
    int64_t number = 0;
    if (key == "status") {
        // The range message replaces the one from readInteger, so any bad status gets the same
        // explanation.
        if (!readInteger(value, number, error, where) || number < 100 || number > 599) {
            error = where + ": expected a status from 100 to 599";
            return false;
        }
        rule.status = static_cast<int>(number);
        return true;
    }
    if (key == "delay") {
        if (!value.is_number() || value.get<double>() < 0.0) {
            error = where + ": expected a number of seconds of at least 0";
            return false;
        }
        // Seconds may have fractions: 0.25 becomes 250 ms. Anything below a millisecond is cut to
        // 0, which means no delay.
        rule.delay = std::chrono::milliseconds(static_cast<int64_t>(value.get<double>() * 1000.0));
        return true;
    }
    // For drip and oversize 0 is valid and the same as leaving the setting out, because the host
    // acts only on values above 0.
    if (key == "drip") return readInteger(value, rule.dripBytesPerSecond, error, where);
    if (key == "oversize") return readInteger(value, rule.oversize, error, where);
    if (key == "redirect") return readText(value, rule.redirect, error, where);
    if (key == "type") return readText(value, rule.contentType, error, where);
    if (key == "gzip") return readFlag(value, rule.gzip, error, where);
    if (key == "garbage") return readFlag(value, rule.garbage, error, where);
    if (key == "hang") return readFlag(value, rule.hang, error, where);
    if (key == "close") return readFlag(value, rule.closeMidBody, error, where);
    if (key == "body") {
        // Read into a plain string first because the rule's body is optional. Setting it even to
        // an empty text makes the host send that instead of the file.
        std::string text;
        if (!readText(value, text, error, where)) {
            return false;
        }
        rule.body = std::move(text);
        return true;
    }
    // An unknown key is an error and not skipped, so a misspelt setting cannot quietly leave a
    // path behaving normally.
    error = where + ": unknown setting (status, delay, drip, redirect, oversize, gzip, garbage, hang, close, body, "
                    "type)";
    return false;
}

}  // namespace

// Turns the rules text into one PathRule per path and stops at the first mistake. The result is
// all or nothing: rules is emptied at the start and filled only once everything has been read.
bool parseRules(std::string_view json, std::map<std::string, PathRule>& rules, std::string& error) {
    rules.clear();
    // The last argument turns exceptions off; broken JSON comes back as a discarded value, which
    // the next test catches along with valid JSON that is not an object.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the rules are not a JSON object of paths";
        return false;
    }
    std::map<std::string, PathRule> parsed;
    for (const auto& [path, settings] : root.items()) {
        if (!path.starts_with('/') || !settings.is_object()) {
            error = "\"" + path + "\": expected a path starting with / and an object of settings";
            return false;
        }
        // Starts from the defaults for each path, so settings never carry over from one path to
        // the next, and an empty object gives a rule that changes nothing.
        PathRule rule;
        for (const auto& [key, value] : settings.items()) {
            if (!readSetting(key, value, rule, error, "\"" + path + "\" " + key)) {
                return false;
            }
        }
        parsed[path] = std::move(rule);
    }
    rules = std::move(parsed);
    return true;
}

}  // namespace ridgeshot::confighost
