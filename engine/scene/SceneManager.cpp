/*
 * Finds scene files by name, build index or path, builds them and swaps them into the world, and
 * places single prefabs. A direct load reads, builds and installs in one call. A background load
 * reads and parses on its own thread, filling the prefab cache that both threads share under a
 * mutex, and beginFrame() later builds the result on the thread that runs the frame. Both end in
 * install(), which builds under an inactive staging object and unloads the previous scenes only
 * after that has succeeded.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentDocument.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {

// The parent a scene or prefab is built under; never active, never seen by game code once a load returns.
constexpr const char* kStagingName = "<loading>";

// A scene file as asked for: where it is, its name and its build index (-1: not in the build list).
struct SceneTarget {
    std::filesystem::path file;
    std::string name;
    int index = -1;
};

// False for an empty string and for "-1", so targetFor() takes those as names and not as indices.
bool isDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ContentError plainError(std::string file, std::string reason) {
    ContentError e;
    e.file = std::move(file);
    e.reason = std::move(reason);
    return e;
}

// Prefab names used anywhere in a document, so a background load can parse them before the main thread needs them.
void collectPrefabs(const nlohmann::ordered_json& j, std::vector<std::string>& out) {
    // A "prefab" string counts wherever it stands, even inside a component's fields, since a name
    // that fails to load is ignored by the worker. Repeats are kept here and filtered there.
    if (j.is_object()) {
        if (const auto it = j.find("prefab"); it != j.end() && it->is_string()) {
            out.push_back(it->get<std::string>());
        }
        for (const auto& [key, value] : j.items()) {
            collectPrefabs(value, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) {
            collectPrefabs(value, out);
        }
    }
}

}  // namespace

// Joins the parts that are filled in, for example "a.json:3:7: Door/Handle: Light.range: unknown
// field". With only a component or only a field, that one stands alone without the dot.
std::string ContentError::message() const {
    std::string out = file;
    if (line > 0) {
        out += ":" + std::to_string(line) + ":" + std::to_string(column);
    }
    const auto add = [&out](const std::string& part) {
        if (!part.empty()) {
            out += (out.empty() ? "" : ": ") + part;
        }
    };
    add(objectPath);
    add(component.empty() || field.empty() ? component + field : component + "." + field);
    add(reason);
    return out;
}

// --- background loads ---

class AsyncSceneLoad final : public SceneLoad {
public:
    float progress() const override { return done_ ? 1.0f : progress_.load(); }
    bool isDone() const override { return done_; }
    // failed_, dropped_ and error_ are not atomic. They are written before done_ is set, so they
    // may be read only after done_ has been seen true, as the order of these tests ensures.
    const ContentError* error() const override { return done_ && failed_ ? &error_ : nullptr; }
    bool dropped() const override { return done_ && dropped_; }

    // Worker side: raises the progress of reading and parsing, which never reaches 1 on its own.
    void advance(float to) { progress_.store(std::max(progress_.load(), std::min(to, 0.9f))); }
    void finish(const ContentError* error) {
        if (error != nullptr) {
            error_ = *error;
            failed_ = true;
        }
        done_ = true;
    }
    // dropped_ must be set before finish(), which publishes the result by setting done_.
    void drop(const ContentError& why) {
        dropped_ = true;
        finish(&why);
    }

    SceneTarget target;
    std::shared_ptr<const ContentDocument> document;  // set by the worker before `parsed`
    ContentError parseError;
    std::atomic<bool> parsed{false};
    // Must be joined before the load is destroyed, since destroying a joinable std::thread ends
    // the program. beginFrame(), dropPendingLoads() and ~Impl() do so; it is never started when
    // the target is not found.
    std::thread worker;

private:
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    bool failed_ = false;
    bool dropped_ = false;
    ContentError error_;
};

// --- the manager ---

struct SceneManager::Impl final : PrefabSource {
    // A bad build list does not fail construction: the error is kept in buildListError and given
    // to whoever asks for a scene by index.
    Impl(World& w, std::filesystem::path dir) : world(w), contentDir(std::move(dir)) { readBuildList(); }

    // Workers use this object's cache and content folder, so each is joined before the members go.
    // Callers may still hold the loads, which are finished with an error so that they do not wait
    // forever.
    ~Impl() override {
        for (const auto& load : loads) {
            if (load->worker.joinable()) {
                load->worker.join();
            }
            const ContentError gone = plainError(load->target.file.string(), "the scene manager closed first");
            load->finish(&gone);
        }
    }

    std::shared_ptr<const ContentDocument> prefab(std::string_view name, ContentError& error) override {
        // A name is never a path: "../scenes/Range" must not read a file outside the prefab folder.
        if (const char* problem = prefabNameProblem(name)) {
            error = plainError((contentDir / "prefabs").string(), problem);
            return nullptr;
        }
        const std::string key(name);
        {
            const std::lock_guard lock(cacheMutex);
            if (const auto it = prefabCache.find(key); it != prefabCache.end()) {
                return it->second;
            }
        }
        // Parsed outside the lock: a background load may be parsing another prefab meanwhile.
        auto doc = readDocument(contentDir / "prefabs" / (key + ".json"), error);
        if (!doc) {
            return nullptr;
        }
        const std::lock_guard lock(cacheMutex);
        // emplace() keeps an entry already there, so if two threads parsed the same prefab, both
        // return the copy stored first. A failed read is not stored and is tried again next time;
        // a stored document stays as long as the manager.
        return prefabCache.emplace(key, std::move(doc)).first->second;
    }

    void readBuildList() {
        const auto doc = readDocument(contentDir / "build.json", buildListError);
        if (!doc) {
            return;
        }
        const auto& scenes = doc->root.is_object() ? doc->root.find("scenes") : doc->root.end();
        if (!doc->root.is_object() || scenes == doc->root.end() || !scenes->is_array()) {
            buildListError = plainError(doc->file, "the build list needs a \"scenes\" array");
            return;
        }
        // Gathered apart and moved over at the end, so one bad entry leaves the build list empty
        // instead of half filled.
        std::vector<std::string> names;
        for (const auto& s : *scenes) {
            if (!s.is_string() || s.get_ref<const std::string&>().empty()) {
                buildListError = plainError(doc->file, "build list entry " + quoteJson(s) + " is not a scene name");
                return;
            }
            names.push_back(s.get<std::string>());
        }
        buildList = std::move(names);
        buildListOk = true;
    }

    int buildIndexOf(std::string_view name) const {
        const auto it = std::find(buildList.begin(), buildList.end(), name);
        return it == buildList.end() ? -1 : static_cast<int>(it - buildList.begin());
    }

    std::filesystem::path sceneFile(std::string_view name) const {
        return contentDir / "scenes" / (std::string(name) + ".json");
    }

    bool targetAt(int index, SceneTarget& target, ContentError& error) const {
        if (!buildListOk) {
            error = buildListError;
            return false;
        }
        if (index < 0 || index >= static_cast<int>(buildList.size())) {
            error = plainError((contentDir / "build.json").string(),
                               "no scene at build index " + std::to_string(index) + " (the build list has " +
                                   std::to_string(buildList.size()) + ")");
            return false;
        }
        const std::string& name = buildList[static_cast<size_t>(index)];
        target = SceneTarget{sceneFile(name), name, index};
        return true;
    }

    // Takes three forms: "1" is a build index, "Range" is a file in the scenes folder, and
    // "maps/Test.json" is a path. Except for an index, nothing is checked against the build list;
    // a missing file shows up when it is read.
    bool targetFor(std::string_view scene, SceneTarget& target, ContentError& error) const {
        if (isDigits(scene)) {
            int32_t index = -1;
            if (!parseInt(scene, index)) {
                error = plainError((contentDir / "build.json").string(),
                                   "no scene at build index " + std::string(scene));
                return false;
            }
            return targetAt(index, target, error);
        }
        if (!scene.ends_with(".json")) {
            target = SceneTarget{sceneFile(scene), std::string(scene), buildIndexOf(scene)};
            return true;
        }
        std::filesystem::path file(scene);
        std::error_code ec;
        // A relative path is tried as given first, then under the content folder. If neither
        // exists it stays as given, so the later read error names the path the caller wrote.
        if (file.is_relative() && !std::filesystem::exists(file, ec) && std::filesystem::exists(contentDir / file, ec)) {
            file = contentDir / file;
        }
        target = SceneTarget{file, file.stem().string(), -1};
        // A path to a listed scene's own file is that scene, with its index.
        const int listed = buildIndexOf(target.name);
        // The same stem is not enough: with "Range" listed, "maps/Range.json" is another file and
        // keeps index -1. equivalent() compares the files themselves, so a different spelling of
        // the path still matches.
        if (listed >= 0 && std::filesystem::equivalent(file, sceneFile(target.name), ec)) {
            target.index = listed;
        }
        return true;
    }

    // Builds `doc` under a staging object; on success replaces the previous scenes with it.
    bool install(const SceneTarget& target, const ContentDocument& doc, ContentError& error) {
        // Remembered so that a failed build can put it back: the new handle becomes active before
        // anything is built.
        const int previousScene = world.activeScene();
        const int handle = world.newSceneHandle();
        world.setActiveScene(handle);
        GameObject& staging = world.createObject(kStagingName);
        staging.setActive(false);
        std::string docName;
        if (!buildScene(world, *this, doc, staging, docName, error)) {
            world.destroyImmediate(staging);
            world.setActiveScene(previousScene);
            return false;
        }
        // Reached only after a full build, so a bad file leaves the running scene in place. The
        // old objects are stopped before the new ones wake up in activateChildren().
        unloadAllBut(staging);
        activateChildren(staging, handle);
        activeName = docName.empty() ? target.name : docName;
        activeIndex = target.index;
        notifyLoaded();
        return true;
    }

    // A direct load replaces the world: what was still loading in the background belongs to the world before.
    void dropPendingLoads(const SceneTarget& replacement) {
        while (!loads.empty()) {
            const std::shared_ptr<AsyncSceneLoad> load = std::move(loads.front());
            loads.pop_front();
            // Waits for the worker to finish its parse, as there is no way to stop it early.
            load->worker.join();
            ContentError why;
            why.file = load->target.file.string();
            why.reason = "dropped: scene \"" + replacement.name + "\" was loaded directly";
            Log::info("{}", why.message());
            load->drop(why);
        }
    }

    void unloadAllBut(const GameObject& staging) {
        // Collected first, because destroying a root changes the list being walked.
        std::vector<GameObject*> old;
        for (const auto& root : world.roots()) {
            if (root.get() != &staging && !world.keptOnLoad(*root) && !root->destroyPending()) {
                old.push_back(root.get());
            }
        }
        for (GameObject* o : old) {
            if (!inFrame) {
                world.destroyImmediate(*o);
                continue;
            }
            // The caller may be a hook of one of these objects: stop them now, free them at the frame's end.
            o->setActive(false);
            world.destroy(*o);
        }
    }

    // Moves the built roots out of the staging object, then activates them: awake and onEnable run here, once
    // every object of the scene exists and every reference is set.
    void activateChildren(GameObject& staging, int scene) {
        // Collected first, because reparenting changes staging.children(). They are held as Ref
        // because hooks of one root may destroy another before its turn; get() then gives null and
        // it is skipped.
        std::vector<Ref<GameObject>> roots;
        roots.reserve(staging.children().size());
        for (const auto& child : staging.children()) {
            roots.emplace_back(child.get());
        }
        for (const auto& r : roots) {
            world.reparent(*r, nullptr);
            world.setScene(*r, scene);
        }
        // After the roots have moved out, or they would be destroyed with it, and before
        // activation, so that no hook finds the staging object.
        world.destroyImmediate(staging);
        for (const auto& r : roots) {
            if (GameObject* o = r.get()) {
                world.updateActivation(*o);
            }
        }
    }

    void notifyLoaded() {
        // A copy: a listener may add or remove listeners.
        const auto current = listeners;
        // Going through the copy means that a listener removed by an earlier one in this round is
        // still called once more.
        for (const auto& [id, listener] : current) {
            listener(activeName, activeIndex);
        }
    }

    // Runs on the worker: reads and parses the scene and every prefab it names.
    static void parseInBackground(Impl& impl, AsyncSceneLoad& load) {
        load.advance(0.1f);
        load.document = readDocument(load.target.file, load.parseError);
        load.advance(0.5f);
        if (load.document) {
            std::vector<std::string> names;
            collectPrefabs(load.document->root, names);
            // Besides saving repeated work, this ends the loop when prefabs name each other in a
            // circle; the build reports the cycle.
            std::set<std::string> seen;
            while (!names.empty()) {
                const std::string name = std::move(names.back());
                names.pop_back();
                if (!seen.insert(name).second) {
                    continue;
                }
                ContentError ignored;  // a bad prefab is reported by the build, with the object that uses it
                if (const auto doc = impl.prefab(name, ignored)) {
                    collectPrefabs(doc->root, names);
                }
                // The total is unknown, so each prefab adds less: 0.65 after the first, 0.7 after
                // the second, always short of 0.8.
                load.advance(0.5f + 0.3f * (1.0f - 1.0f / static_cast<float>(seen.size() + 1)));
            }
        }
        load.advance(0.8f);
        // Must come last: beginFrame() reads `document` and `parseError` once it sees this flag.
        load.parsed.store(true);
    }

    World& world;
    const std::filesystem::path contentDir;
    std::vector<std::string> buildList;
    ContentError buildListError;
    bool buildListOk = false;
    std::string activeName;
    int activeIndex = -1;
    std::vector<std::pair<int, SceneLoadedListener>> listeners;
    int lastListener = 0;
    std::mutex cacheMutex;
    std::unordered_map<std::string, std::shared_ptr<const ContentDocument>> prefabCache;
    std::deque<std::shared_ptr<AsyncSceneLoad>> loads;  // in the order asked for
    // True from the end of beginFrame() to endFrame(), while hooks may be on the stack;
    // unloadAllBut() then puts off freeing objects.
    bool inFrame = false;
};

// The core types must be registered before the first build, which looks component types up by
// name. Reading the build list does not need them.
SceneManager::SceneManager(World& world, std::filesystem::path contentDir)
    : impl_(std::make_unique<Impl>(world, std::move(contentDir))) {
    registerCoreTypes();
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
SceneManager::~SceneManager() = default;

SceneManager* SceneManager::current() {
    World* w = World::current();
    return w ? w->system<SceneManager>() : nullptr;
}

namespace {
bool reportFailure(const ContentError& error) {
    Log::error("{}", error.message());
    return false;
}
}  // namespace

// The file is read before pending loads are dropped, so a missing or malformed file disturbs
// nothing. Errors go to the log in either case, and to `error` when the caller gives one.
bool SceneManager::loadScene(std::string_view scene, ContentError* error) {
    ContentError local;
    ContentError& err = error ? *error : local;
    SceneTarget target;
    if (!impl_->targetFor(scene, target, err)) {
        return reportFailure(err);
    }
    const auto doc = readDocument(target.file, err);
    if (!doc) {
        return reportFailure(err);
    }
    impl_->dropPendingLoads(target);
    if (!impl_->install(target, *doc, err)) {
        return reportFailure(err);
    }
    return true;
}

bool SceneManager::loadScene(int buildIndex, ContentError* error) {
    ContentError local;
    ContentError& err = error ? *error : local;
    SceneTarget target;
    if (!impl_->targetAt(buildIndex, target, err)) {
        return reportFailure(err);
    }
    const auto doc = readDocument(target.file, err);
    if (!doc) {
        return reportFailure(err);
    }
    impl_->dropPendingLoads(target);
    if (!impl_->install(target, *doc, err)) {
        return reportFailure(err);
    }
    return true;
}

// Never returns null: when the target is not found, the load comes back already done with its
// error, and is not queued.
std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view scene) {
    auto load = std::make_shared<AsyncSceneLoad>();
    ContentError err;
    if (!impl_->targetFor(scene, load->target, err)) {
        reportFailure(err);
        load->finish(&err);
        return load;
    }
    // The worker gets plain references. The pointer kept in `loads` holds the load alive until its
    // worker is joined, even if the caller lets go of the returned one.
    load->worker = std::thread(&Impl::parseInBackground, std::ref(*impl_), std::ref(*load));
    impl_->loads.push_back(load);
    return load;
}

bool SceneManager::loadingInBackground() const { return !impl_->loads.empty(); }

void SceneManager::beginFrame(World& /*world*/) {
    // One finished load per frame, built here before any hook of the frame runs.
    if (!impl_->loads.empty() && impl_->loads.front()->parsed.load()) {
        // Only the front is looked at, so scenes install in the order asked for even if a later
        // one parses faster. It leaves the queue before install(), so a direct load made by a hook
        // during install() does not drop it or join its worker twice.
        const std::shared_ptr<AsyncSceneLoad> load = std::move(impl_->loads.front());
        impl_->loads.pop_front();
        load->worker.join();
        // Starts as the parse error, which is what gets reported when there is no document; a
        // failed install() overwrites it.
        ContentError err = load->parseError;
        if (load->document && impl_->install(load->target, *load->document, err)) {
            load->finish(nullptr);
        } else {
            reportFailure(err);
            load->finish(&err);
        }
    }
    // Set only after the install above, which therefore destroys the old scenes at once instead of
    // at the frame's end.
    impl_->inFrame = true;
}

void SceneManager::endFrame(World& /*world*/) { impl_->inFrame = false; }

// Builds under an inactive staging object, as a scene load does, and activates the root last, so
// its hooks run with references, parent and scene in place. A null `parent` makes it a root of the
// active scene.
GameObject* SceneManager::instantiatePrefab(std::string_view name, GameObject* parent, ContentError* error) {
    ContentError local;
    ContentError& err = error ? *error : local;
    World& world = impl_->world;
    GameObject& staging = world.createObject(kStagingName);
    staging.setActive(false);
    GameObject* root = buildPrefab(world, *impl_, name, staging, err);
    if (root == nullptr) {
        world.destroyImmediate(staging);
        reportFailure(err);
        return nullptr;
    }
    world.reparent(*root, parent);
    world.setScene(*root, parent ? parent->scene() : world.activeScene());
    world.destroyImmediate(staging);
    world.updateActivation(*root);
    return root;
}

const std::string& SceneManager::activeSceneName() const { return impl_->activeName; }
int SceneManager::activeSceneIndex() const { return impl_->activeIndex; }
int SceneManager::sceneCountInBuild() const { return static_cast<int>(impl_->buildList.size()); }

// Gives an empty string for an index out of range, and so for each index when the build list could
// not be read.
std::string SceneManager::sceneNameAt(int buildIndex) const {
    const auto& list = impl_->buildList;
    return buildIndex >= 0 && buildIndex < static_cast<int>(list.size()) ? list[static_cast<size_t>(buildIndex)]
                                                                         : std::string();
}

const std::filesystem::path& SceneManager::contentDir() const { return impl_->contentDir; }

// Ids start at 1 and are not used again after a removal, so an old id cannot remove a newer
// listener.
int SceneManager::addSceneLoadedListener(SceneLoadedListener listener) {
    const int id = ++impl_->lastListener;
    impl_->listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeSceneLoadedListener(int id) {
    auto& list = impl_->listeners;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& l) { return l.first == id; }), list.end());
}

}  // namespace engine
