#pragma once
// The memory that the pictures being decoded at one time may take, shared by the decoding threads. A
// picture whose format cannot shrink while it decodes is held whole for a moment, up to 64 MiB at the
// largest size the app accepts; many at once would take gigabytes. A decode reserves its share before it
// starts and gives it back when it ends; one that does not fit waits on its worker thread until the
// others have given back enough. A share larger than the whole budget waits until it is alone.

#include <QtGlobal>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace platform {

class DecodeBudget {
public:
    explicit DecodeBudget(qint64 bytes) : total_(bytes) {}
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    // Holds its share of the budget while it lives.
    class Share {
    public:
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share() {
            if (budget_) budget_->giveBack(bytes_);
        }

    private:
        friend class DecodeBudget;
        Share(DecodeBudget* budget, qint64 bytes) : budget_(budget), bytes_(bytes) {}
        DecodeBudget* budget_;
        qint64 bytes_;
    };

    // Waits until `bytes` fit, then holds them.
    [[nodiscard]] Share reserve(qint64 bytes) {
        const qint64 wanted = std::min(bytes, total_);
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return reserved_ + wanted <= total_; });
        take(wanted);
        return Share(this, wanted);
    }

    qint64 total() const { return total_; }
    // The most that was held at one time so far.
    qint64 peak() const {
        std::lock_guard lock(mutex_);
        return peak_;
    }

private:
    void take(qint64 bytes) {
        reserved_ += bytes;
        peak_ = std::max(peak_, reserved_);
    }
    void giveBack(qint64 bytes) {
        {
            std::lock_guard lock(mutex_);
            reserved_ -= bytes;
        }
        freed_.notify_all();
    }

    const qint64 total_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    qint64 reserved_ = 0;
    qint64 peak_ = 0;
};

}  // namespace platform
