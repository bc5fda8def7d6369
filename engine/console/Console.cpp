/*
 * Runs script lines against a world through a table of named handlers and turns a line into a
 * RunResult. `run` feeds `execute` one line at a time; `execute` splits it into words, looks up
 * the first in the table and calls the handler with a CommandContext made for that line. Handlers
 * report trouble through the context, which stores the verdict in the console's `lineResult_` for
 * `execute` to return. A result other than Ok ends the run, and `stop` ends it through `quit_`.
 */
#include "engine/console/Console.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "engine/core/World.h"

namespace engine {

int exitCodeOf(RunResult result) {
    switch (result) {
        case RunResult::Ok: return 0;
        case RunResult::ExpectationFailed: return 1;
        case RunResult::BadScript: return 2;
    }
    // Reached only by a value outside the enumerators, which counts as a bad script.
    return 2;
}

// --- the context of one line ---

CommandContext::CommandContext(Console& console, std::span<const Token> words) : console_(console), words_(words) {}

World& CommandContext::world() const { return console_.world_; }
std::ostream& CommandContext::out() const { return console_.out_; }

// Prints at once but unwinds nothing: the handler must still return. `execute` takes the verdict
// from `lineResult_`, so it stands even if the handler then returns true.
bool CommandContext::fail(std::string reason) {
    console_.lineResult_ = RunResult::BadScript;
    console_.report(reason);
    return false;
}

bool CommandContext::expectationFailed(std::string message) {
    console_.lineResult_ = RunResult::ExpectationFailed;
    console_.report(message);
    return false;
}

// Only raises a flag: the current line still finishes, and `run` tests the flag before reading the
// next.
void CommandContext::stop() { console_.quit_ = true; }

bool CommandContext::requireArgs(size_t min, size_t max) {
    if (argCount() >= min && argCount() <= max) {
        return true;
    }
    return wrongArguments();
}

bool CommandContext::wrongArguments() {
    const std::string* usage = console_.usageOf(command());
    return fail("wrong arguments; usage: " + (usage ? *usage : command()));
}

GameObject* CommandContext::object(std::string_view path) {
    GameObject* found = world().findPath(path);
    if (found == nullptr) {
        fail("unknown object \"" + std::string(path) + "\"");
    }
    return found;
}

bool CommandContext::value(const Token& word, const TypeDesc& desc, Value& out) {
    std::string reason;
    // `fail` returns false, so the whole expression is true only when the word was parsed.
    return parseValue(word.text, desc, world(), out, reason) || fail(reason);
}

bool CommandContext::number(const Token& word, float& out) {
    Value v;
    if (!value(word, TypeDesc{ValueKind::Float}, v)) {
        return false;
    }
    out = *v.as<float>();
    return true;
}

bool CommandContext::integer(const Token& word, int32_t& out) {
    Value v;
    if (!value(word, TypeDesc{ValueKind::Int}, v)) {
        return false;
    }
    out = *v.as<int32_t>();
    return true;
}

// --- the console ---

Console::Console(World& world, std::ostream& out, std::ostream& err) : world_(world), out_(out), err_(err) {
    addBuiltinCommands(*this);
}

Console::~Console() = default;

void Console::addCommand(std::string name, std::string usage, CommandHandler handler) {
    commands_[std::move(name)] = Command{std::move(usage), std::move(handler)};
}

bool Console::hasCommand(std::string_view name) const { return commands_.find(name) != commands_.end(); }

// Returns a copy, so a wrapper can fetch the old handler, replace the command under the same name
// and still call the old one.
CommandHandler Console::handlerOf(std::string_view name) const {
    const auto it = commands_.find(name);
    return it != commands_.end() ? it->second.handler : CommandHandler{};
}

const std::string* Console::usageOf(std::string_view name) const {
    const auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second.usage;
}

std::vector<std::string> Console::commandNames() const {
    std::vector<std::string> names;
    names.reserve(commands_.size());
    for (const auto& [name, command] : commands_) {
        names.push_back(name);
    }
    return names;
}

void Console::report(std::string_view text) { err_ << scriptName_ << ':' << line_ << ": " << text << '\n' << std::flush; }

RunResult Console::execute(std::string_view line, std::string_view name, int lineNumber) {
    scriptName_ = name;
    line_ = lineNumber;
    lineResult_ = RunResult::Ok;

    // Blank lines and lines starting with '#' are comments. A '#' later in a line is text, as in a colour
    // "#FF8800".
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') {
        return RunResult::Ok;
    }
    std::vector<Token> words;
    std::string reason;
    if (!tokenize(line, words, reason)) {
        // A context reads its first word as the command name, so an empty token stands in when the
        // line could not be split.
        const Token none[] = {Token{}};
        CommandContext(*this, none).fail(reason);
        return lineResult_;
    }
    CommandContext context(*this, words);
    const auto it = commands_.find(words.front().text);
    if (it == commands_.end()) {
        context.fail("unknown command \"" + words.front().text + "\"");
        return lineResult_;
    }
    // Copied: a command may add or replace commands while it runs.
    const CommandHandler handler = it->second.handler;
    // A handler that returns false without a report still ends as a bad line; one that did report
    // is not reported twice.
    if (!handler(context) && lineResult_ == RunResult::Ok) {
        context.fail("command \"" + words.front().text + "\" failed");
    }
    out_.flush();
    return lineResult_;
}

RunResult Console::run(std::istream& script, std::string_view name) {
    // Cleared so that a console whose last script ran `quit` can run another.
    quit_ = false;
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(script, line)) {
        const RunResult result = execute(line, name, ++number);
        if (result != RunResult::Ok) {
            return result;
        }
    }
    return RunResult::Ok;
}

RunResult Console::runFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        // Written directly, since `report` would prefix the script and line of whatever ran
        // before.
        err_ << file.string() << ": cannot open the script\n" << std::flush;
        return RunResult::BadScript;
    }
    return run(in, file.string());
}

}  // namespace engine
