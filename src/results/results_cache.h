#pragma once

// What a computation of a result window's figures keeps between calls: the columns of
// amounts repriced lately (a move of a window's control computes the same runs again and
// again, and most columns come out the same) and the working space of the fast
// computation, some 400 kB in all, made on first use. Whoever computes results over and
// over owns one (a set of result windows, each worker of a sweep) and passes it to every
// computation; a fresh one gives the same figures, only slower. Not for two threads at once.

#include <memory>

namespace zev {

class TResultsCache {
public:
    TResultsCache();
    ~TResultsCache();
    TResultsCache(TResultsCache&&) noexcept;
    TResultsCache& operator=(TResultsCache&&) noexcept;
    TResultsCache(const TResultsCache&) = delete;
    TResultsCache& operator=(const TResultsCache&) = delete;

    // The parts, made on first use; defined where the computation uses them.
    struct TParts;
    TParts& Parts();

private:
    std::unique_ptr<TParts> parts_;
};

} // namespace zev
