#pragma once
// A list of handlers that an event calls in the order they were bound. Binding returns a Connection,
// which unbinds on destruction, so a handler never outlives whoever holds its Connection. A handler
// may unbind itself, or any other, while the signal is calling them: unbound handlers are skipped.
// A handler may also destroy the signal's owner (a page that closes on its last update): the call
// then ends at once, touching nothing of the signal.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace stage {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<bool> live) : live_(std::move(live)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : live_(std::move(other.live_)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            live_ = std::move(other.live_);
        }
        return *this;
    }
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto live = live_.lock()) *live = false;
        live_.reset();
    }
    bool connected() const {
        auto live = live_.lock();
        return live && *live;
    }

private:
    std::weak_ptr<bool> live_;
};

// Several connections that end together, such as all the handlers that one page binds.
class Connections {
public:
    void add(Connection c) { list_.push_back(std::move(c)); }
    Connections& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { list_.clear(); }
    bool empty() const { return list_.empty(); }

private:
    std::vector<Connection> list_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    ~Signal() {
        if (emitting_) *emitting_ = false;
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Connection connect(Handler handler) {
        prune();
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        slot->live = std::make_shared<bool>(true);
        Connection c{slot->live};
        slots_.push_back(std::move(slot));
        return c;
    }

    void emit(Args... args) {
        // A snapshot keeps handlers that unbind or rebind during the call from disturbing the loop.
        auto snapshot = slots_;
        // Each call in progress has a flag on its own stack; the destructor clears the innermost,
        // and each call that finds its flag cleared clears the one of the call it is nested in.
        bool alive = true;
        bool* const outer = emitting_;
        emitting_ = &alive;
        for (const auto& slot : snapshot) {
            if (*slot->live) slot->handler(args...);
            if (!alive) break;
        }
        if (!alive) {
            if (outer) *outer = false;
            return;
        }
        emitting_ = outer;
        prune();
    }

    bool hasHandlers() const {
        for (const auto& slot : slots_) {
            if (*slot->live) return true;
        }
        return false;
    }

    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const auto& slot : slots_) n += *slot->live ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        Handler handler;
        std::shared_ptr<bool> live;
    };

    void prune() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !*s->live; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    bool* emitting_ = nullptr;
};

}  // namespace stage
