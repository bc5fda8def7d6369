/*
 * Implements the console commands that inspect and drive game objects: reading and writing fields,
 * calling reflected operations, sending messages, looking objects up by name and printing their
 * active state. Each handler checks its argument count first, then resolves names, then acts, and
 * returns false as soon as a step fails. Field access goes through FieldTarget, while call
 * resolves its operation in findOperation. addObjectCommands binds the handlers to their words and
 * usage texts.
 */
#include <ostream>

#include "engine/console/CommandGroups.h"
#include "engine/console/Console.h"
#include "engine/console/Targets.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {
namespace {

bool getCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    FieldTarget target;
    Value v;
    std::string reason;
    // Resolving checks only the names in the address, and reading then looks the object up in the
    // world. Both fill the same reason, and the short circuit keeps an unresolved target from
    // being read.
    if (!target.resolve(ctx.arg(0).text, reason) || !target.read(ctx.world(), v, reason)) {
        return ctx.fail(reason);
    }
    ctx.out() << target.text() << " = " << formatValue(v) << '\n';
    return true;
}

bool setCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(2, 2)) {
        return false;
    }
    FieldTarget target;
    std::string reason;
    if (!target.resolve(ctx.arg(0).text, reason)) {
        return ctx.fail(reason);
    }
    // The object first, so that a missing object is reported as such rather than as a value that does not fit.
    if (ctx.object(target.path()) == nullptr) {
        return false;
    }
    Value v;
    if (!ctx.value(ctx.arg(1), target.desc(), v)) {
        return false;
    }
    // The value was already parsed for this field, but the setter can still refuse it, for example
    // layer 40 on GameObject.layer. Only then is the failure reported.
    return target.write(ctx.world(), v, reason) || ctx.fail(reason);
}

// The operation and the component it runs on (null for a class's static operation).
bool findOperation(CommandContext& ctx, const OperationInfo*& op, Component*& self) {
    // A colon anywhere in the word selects the PATH:Type.Operation form; without one the word is
    // read as Class.Operation.
    const std::string& text = ctx.arg(0).text;
    const bool onObject = text.find(':') != std::string::npos;
    MemberAddress address;
    std::string reason;
    if (!splitAddress(text, onObject, address, reason)) {
        return ctx.fail(reason);
    }
    const TypeInfo* type = Registry::instance().find(address.typeName);
    if (type == nullptr) {
        return ctx.fail("unknown type " + address.typeName);
    }
    op = type->findOperation(address.member);
    if (op == nullptr) {
        return ctx.fail(address.typeName + " has no operation " + address.member);
    }
    self = nullptr;
    // Without a path there is no component to run on, so self stays null and only a static
    // operation is accepted.
    if (!onObject) {
        return op->isStatic ||
               ctx.fail(address.typeName + "." + address.member + " runs on a component: call PATH:" +
                        address.typeName + "." + address.member);
    }
    GameObject* object = ctx.object(address.path);
    if (object == nullptr) {
        return false;
    }
    // With a path the component has to exist even if the operation is static. A type that is not a
    // component is never looked up and ends in the same failure.
    self = type->isComponent ? object->getComponent(*type) : nullptr;
    return self != nullptr || ctx.fail("\"" + address.path + "\" has no " + address.typeName);
}

bool callCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 64)) {
        return false;
    }
    const OperationInfo* op = nullptr;
    Component* self = nullptr;
    if (!findOperation(ctx, op, self)) {
        return false;
    }
    // The first word is the address, so the subtraction cannot wrap below zero once at least one
    // argument is required. "call P:T.Op 1 2" gives 2.
    const size_t given = ctx.argCount() - 1;
    if (given != op->params.size()) {
        return ctx.fail(ctx.arg(0).text + " takes " + std::to_string(op->params.size()) + " argument(s), got " +
                        std::to_string(given));
    }
    // One slot per parameter, filled in place. The count check above is what keeps params[i]
    // within range in the loop.
    ValueList args(given);
    for (size_t i = 0; i < given; ++i) {
        if (!ctx.value(ctx.arg(i + 1), op->params[i], args[i])) {
            return false;
        }
    }
    Value result;
    std::string error;
    if (!op->call(self, args, result, error)) {
        return ctx.fail(ctx.arg(0).text + ": " + error);
    }
    if (op->returnsValue) {
        ctx.out() << "= " << formatValue(result) << '\n';
    }
    return true;
}

bool sendCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(2, 2)) {
        return false;
    }
    GameObject* object = ctx.object(ctx.arg(0).text);
    if (object == nullptr) {
        return false;
    }
    // No receiver, or an inactive object, is no error: that is what a message by name means in the game.
    object->sendMessage(ctx.arg(1).text);
    return true;
}

bool findCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    // A name that matches nothing prints no lines and still counts as success.
    for (const GameObject* o : ctx.world().findAll(ctx.arg(0).text)) {
        ctx.out() << o->path() << '\n';
    }
    return true;
}

bool activeCommand(CommandContext& ctx) {
    if (!ctx.requireArgs(1, 1)) {
        return false;
    }
    const GameObject* object = ctx.object(ctx.arg(0).text);
    if (object == nullptr) {
        return false;
    }
    // Reports the state in the hierarchy, which can differ from the object's own flag that "get
    // PATH:GameObject.activeSelf" prints.
    ctx.out() << "active " << ctx.arg(0).text << " = " << (object->activeInHierarchy() ? "true" : "false") << '\n';
    return true;
}

}  // namespace

void addObjectCommands(Console& console) {
    console.addCommand("get", "get PATH:Type.field | get PATH:Animator.PARAMETER", getCommand);
    console.addCommand("set", "set PATH:Type.field VALUE", setCommand);
    console.addCommand("call", "call PATH:Type.Operation [ARGS...] | call Class.Operation [ARGS...]", callCommand);
    console.addCommand("send", "send PATH MESSAGE", sendCommand);
    console.addCommand("find", "find NAME", findCommand);
    console.addCommand("active", "active PATH", activeCommand);
}

}  // namespace engine
