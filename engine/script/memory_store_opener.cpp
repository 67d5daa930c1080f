// The wasm build's store when nothing better is given (the script runner under node): the saves
// of each folder live in memory as long as the process, so a script's restart finds them.

#include <map>

#include "engine/store/memory_progress_store.h"
#include "engine/store/open_store.h"

namespace se {

namespace {

// One app run's view of the saves that outlive it; every write is as durable as it gets here
// the moment it is made.
class KeptMemoryStore final : public ProgressStore {
  public:
    KeptMemoryStore(MemoryProgressStore& kept, StoreSinks sinks)
        : kept_(kept), sinks_(std::move(sinks)) {}

    bool write(std::string_view key, bool value) override {
        kept_.write(key, value);
        if (sinks_.onWriteCompleted) sinks_.onWriteCompleted(key, value, ++sequence_);
        return true;
    }
    bool exists(std::string_view key) const override { return kept_.exists(key); }
    bool read(std::string_view key) const override { return kept_.read(key); }
    void erase(std::string_view key) override { kept_.erase(key); }
    std::vector<std::string> keys() const override { return kept_.keys(); }

  private:
    MemoryProgressStore& kept_;
    StoreSinks sinks_;
    std::uint64_t sequence_ = 0;
};

}  // namespace

std::unique_ptr<ProgressStore> openProgressStore(const StoreRequest& request, StoreSinks sinks,
                                                 StoreNotice*) {
    static std::map<std::string, MemoryProgressStore> saves;
    return std::make_unique<KeptMemoryStore>(saves[(request.dir / request.name).string()],
                                             std::move(sinks));
}

}  // namespace se
