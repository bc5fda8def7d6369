#pragma once
// The text of console scripts: splitting a line into words, reading a value of a reflected kind from text, and
// comparing values the way `expect` does.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class World;

/// One word of a script line. A word may be written in double quotes (with \" and \\ inside); quoted and plain
/// parts next to each other make one word, so `"Player/Main Camera":Transform.position` is one word.
struct Token {
    std::string text;     // without the quotes
    bool quoted = false;  // some part of it was in quotes
    /// The word as a script would write it: quoted again when it was quoted.
    std::string written() const;
};

/// Splits a line into words. False with `reason` on an unterminated quote or an unknown escape.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& reason);

/// Reads `text` as a value of the kind `desc` describes: numbers, true/false, vectors as "(1, 2, 3)" or "1 2 3",
/// colours as "(r, g, b[, a])" or "#RRGGBB[AA]", enums by entry name or number, references by object path in
/// `world` or null, lists as "[a, b]". False with `reason` when the text does not fit.
bool parseValue(std::string_view text, const TypeDesc& desc, const World& world, Value& out, std::string& reason);

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };

bool parseCompareOp(std::string_view text, CompareOp& out);
const char* opText(CompareOp op);
/// Whether `op` means anything for values of this kind: ordering only for numbers, ~= for numbers and vectors.
bool opApplies(CompareOp op, ValueKind kind);

/// Numbers compare numerically (~= within 1e-3), vectors and colours component-wise for ~=, everything else by
/// its printed form for == and !=. An op that does not apply to the values is false.
bool compareValues(const Value& actual, CompareOp op, const Value& expected);

/// formatValue, except that no value at all (a missing key) reads "missing".
std::string describeValue(const Value& value);

}  // namespace engine
