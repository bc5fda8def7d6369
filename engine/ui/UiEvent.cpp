/*
 * Resolves one authored call to a reflected operation and runs it. runPersistentCall picks the
 * receiver, looks up the operation, settles the argument (the authored text if there is some, else
 * the event's value) and then calls the one component or sends a message to the object. A missing
 * receiver, an unknown operation or unreadable text is logged and ends this call only;
 * UiEvent::invoke goes on with the next, asking stillAlive in between.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {
namespace {

// The first live component with the operation supplies its description, which is used for the
// parameter type; the call itself still goes to the whole object as a message.
const OperationInfo* findReceiver(const GameObject& object, std::string_view operation) {
    for (const auto& c : object.components()) {
        if (c->alive()) {
            if (const OperationInfo* op = c->type().findOperation(operation)) {
                return op;
            }
        }
    }
    return nullptr;
}

// Reads an authored argument the way the operation's first parameter wants it.
bool parseArgument(const std::string& text, const TypeDesc& param, const World& world, Value& out) {
    switch (param.kind) {
        case ValueKind::Int: {
            int32_t n = 0;
            if (!parseInt(text, n)) {
                return false;
            }
            out = Value(n);
            return true;
        }
        case ValueKind::Float: {
            float f = 0.0f;
            if (!parseFloat(text, f)) {
                return false;
            }
            out = Value(f);
            return true;
        }
        case ValueKind::Bool:
            if (text != "true" && text != "false") {
                return false;
            }
            out = Value(text == "true");
            return true;
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef: {
            GameObject* object = world.findPath(text);
            out = Value(object);
            // A path that finds no object fails the call instead of passing null.
            return object != nullptr;
        }
        default: out = Value(text); return true;  // strings and enum entries by name
    }
}

}  // namespace

bool stillAlive(const Ref<Component>& owner) { return static_cast<bool>(owner); }

void runPersistentCall(const PersistentCall& call, const Value& eventValue, const Component& owner) {
    Component* component = call.component.get();
    // A live component wins over target; if it is unset or gone, target is used.
    GameObject* target = component ? &component->gameObject() : call.target.get();
    if (target == nullptr) {
        Log::error("{}: the call of \"{}\" has no target (gone or never set)", owner.gameObject().path(), call.operation);
        return;
    }
    const OperationInfo* op = component ? component->type().findOperation(call.operation)
                                        : findReceiver(*target, call.operation);
    if (op == nullptr) {
        Log::error("{}: {} has no operation \"{}\" to call", owner.gameObject().path(), target->path(), call.operation);
        return;
    }
    // Authored text replaces the event's value, but it is read only when the operation has a
    // parameter to give it a type.
    Value argument = eventValue;
    if (!call.argument.empty() && !op->params.empty() &&
        !parseArgument(call.argument, op->params.front(), owner.world(), argument)) {
        Log::error("{}: \"{}\" is not an argument for {}.{}", owner.gameObject().path(), call.argument, target->path(), call.operation);
        return;
    }
    if (component != nullptr) {
        ValueList args;
        // With neither text nor an event value the list stays empty, so the operation is called
        // without arguments.
        if (!argument.isNone()) {
            args.push_back(std::move(argument));
        }
        component->callOperation(call.operation, args);
        return;
    }
    target->sendMessage(call.operation, argument);
}

}  // namespace detail
}  // namespace engine

