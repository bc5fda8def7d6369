#pragma once
// The automation console: runs scripts of one command a line against a world, so that testers, tests and bots
// can drive the real game from outside (`ridgeshot --headless --script FILE`).
//
// The engine's commands (a VALUE is read by the kind of its target; quote it when it holds spaces):
//   seed N                                   prefs set int|float|string KEY VALUE, prefs get KEY,
//   static get|set Class.name [VALUE]          prefs delete KEY, prefs delete-all
//   statics reset                            load SCENE (name, build index or .json path; runs its first frame)
//   step SECONDS, frames N, timescale X      get PATH:Type.field, set PATH:Type.field VALUE
//   call PATH:Type.Operation [ARGS...]       call Class.Operation [ARGS...]   (print "= VALUE" for a result)
//   send PATH MESSAGE, find NAME, active PATH
//   key down|up|tap KEY                      touch begin|move|stationary|end|cancel ID X Y
//   expect EXPR OP VALUE, expect logged "TEXT", expect not logged "TEXT"
//   until EXPR OP VALUE within SECONDS, until logged "TEXT" within SECONDS
//   log clear|on|off, quit, help [COMMAND]
// EXPR is static C.n, prefs KEY, PATH:Type.field, active PATH, enabled PATH:Type, time or frame; OP is
// == != < <= > >= ~=. PATH:Animator.NAME reads the animator parameter NAME. Floats print in the shortest form that
// reads back as the same float.
// Type "GameObject" addresses an object's own fields: name, tag, layer, activeSelf. Lines starting with '#'
// are comments.
//
// Commands live in a table. The engine's own are there from the start; a module adds its own with addCommand,
// e.g. the interface module's `pointer click PATH`:
//
//   console.addCommand("pointer", "pointer down|up|click|drag PATH [DX DY]", [](CommandContext& ctx) {
//       if (!ctx.requireArgs(2, 4)) return false;
//       GameObject* target = ctx.object(ctx.arg(1).text);
//       if (target == nullptr) return false;
//       ...
//       return true;
//   });
//
// A bad line stops the run with "FILE:LINE: reason" on the error stream (exit code 2); a failed expectation
// stops it with "FILE:LINE: expected ..., got ..." (exit code 1).

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console/ScriptText.h"
#include "engine/core/Value.h"

namespace engine {

class World;
class GameObject;
class Console;

enum class RunResult { Ok, ExpectationFailed, BadScript };

/// The process exit code of a run: 0, 1 for a failed expectation, 2 for a bad line.
int exitCodeOf(RunResult result);

/// What a command's handler sees of the line it runs and of the console.
class CommandContext {
public:
    CommandContext(Console& console, std::span<const Token> words);

    World& world() const;
    std::ostream& out() const;
    Console& console() const { return console_; }

    /// The command's name (the first word) and its arguments (the words after it).
    const std::string& command() const { return words_.front().text; }
    size_t argCount() const { return words_.size() - 1; }
    const Token& arg(size_t index) const { return words_[index + 1]; }
    std::span<const Token> args() const { return words_.subspan(1); }

    /// Stops the run as a bad line with `reason`. Returns false, so that a handler can `return ctx.fail(...)`.
    bool fail(std::string reason);
    /// Stops the run as a failed expectation; `message` reads "expected ..., got ...".
    bool expectationFailed(std::string message);
    /// Ends the run successfully after this line (`quit`).
    void stop();

    /// Fails with the command's usage unless it has between `min` and `max` arguments.
    bool requireArgs(size_t min, size_t max);
    /// Fails with the command's usage.
    bool wrongArguments();
    /// Fails with "unknown object" when no object has this path.
    GameObject* object(std::string_view path);
    /// Reads a word as a value of the kind `desc` describes, failing with the reason when it does not fit.
    bool value(const Token& word, const TypeDesc& desc, Value& out);
    bool number(const Token& word, float& out);
    bool integer(const Token& word, int32_t& out);

private:
    Console& console_;
    std::span<const Token> words_;
};

/// Runs one line; true when the line is done, false when it stopped the run through fail or expectationFailed.
using CommandHandler = std::function<bool(CommandContext&)>;

class Console {
public:
    /// A console over `world` with the engine's commands; command output goes to `out`, failures to `err`.
    Console(World& world, std::ostream& out, std::ostream& err);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    /// Adds a command, or replaces the one of that name. `usage` is shown when its arguments are wrong.
    void addCommand(std::string name, std::string usage, CommandHandler handler);
    bool hasCommand(std::string_view name) const;
    const std::string* usageOf(std::string_view name) const;
    /// Every command's name, in alphabetical order.
    std::vector<std::string> commandNames() const;
    /// The handler of a command (empty when there is none), so that a module can extend a command it wraps.
    CommandHandler handlerOf(std::string_view name) const;

    /// Runs a script line by line until its end, `quit`, a bad line or a failed expectation. `name` is what
    /// messages call the script (its file name).
    RunResult run(std::istream& script, std::string_view name);
    RunResult runFile(const std::filesystem::path& file);
    /// Runs a single line as line `lineNumber` of `name`.
    RunResult execute(std::string_view line, std::string_view name = "console", int lineNumber = 1);

    /// `quit` was run.
    bool quitRequested() const { return quit_; }

    World& world() const { return world_; }
    std::ostream& out() const { return out_; }

private:
    friend class CommandContext;
    struct Command {
        std::string usage;
        CommandHandler handler;
    };

    void report(std::string_view text);

    World& world_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command, std::less<>> commands_;
    std::string scriptName_;
    int line_ = 0;
    RunResult lineResult_ = RunResult::Ok;
    bool quit_ = false;
};

/// Adds the engine's commands (seed, prefs, statics, load, step, get/set/call, key, touch, expect, ...).
void addBuiltinCommands(Console& console);

}  // namespace engine
