#include "core/VertexCacheOptimizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The greedy order is defined by a scan over every unemitted triangle at each step, which
// is quadratic. This implementation reaches exactly the same choices much faster:
//
// - A vertex's score only depends on its cache position and its remaining count, and the
//   count only drops when a triangle using the vertex is emitted, which puts the vertex in
//   the cache. So a "cold" triangle, none of whose vertices is cached, keeps its score until
//   one of them enters the cache. Cold triangles wait in a queue ordered by (score, lowest
//   index); entries go stale when their triangle turns hot or is emitted and are dropped
//   when they reach the top. A triangle whose last cached vertex leaves the cache goes back
//   into the queue with its new score.
// - "Hot" triangles, touching the cache, are rescored at each step by walking the live
//   triangles of the cached vertices. A cached vertex whose triangles cannot reach the best
//   score found so far is skipped: a triangle scores at most its best cached vertex's score
//   plus twice the larger of that score and 2, the most an uncached vertex can score.

namespace {

// The cache ring: room for the 64 entries and the three a triangle inserts before the
// last ones leave, rounded up to a power of two.
constexpr uint32_t kRingSize = 128;
constexpr uint32_t kRingMask = kRingSize - 1;
// The slot of a vertex outside the cache: its bits include those of every slot, so the AND of
// a triangle's slots is kNoSlot only when none of its vertices is cached.
constexpr uint32_t kNoSlot = 0x1FF;
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint32_t kEmitted = 0xFFFFFFFFu;
constexpr float kCachePositionDecay = 0.016393442f; // 1/61
constexpr uint32_t kValenceTableSize = 256;

// The index of the lowest set bit of a non-zero word: the compiler's own instruction
// where it offers one, else a de Bruijn multiplication (plain C++ for other compilers).
uint32_t lowestSetBit(uint64_t bits) {
#if defined(__GNUC__) || defined(__clang__)
    return static_cast<uint32_t>(__builtin_ctzll(bits));
#else
    constexpr uint64_t kDeBruijn = 0x03f79d71b4cb0a89ULL;
    struct Table {
        uint8_t index[64] = {};
        constexpr Table() {
            for (uint32_t i = 0; i < 64; ++i) {
                index[((uint64_t(1) << i) * kDeBruijn) >> 58] = static_cast<uint8_t>(i);
            }
        }
    };
    static constexpr Table kTable;
    return kTable.index[((bits & (~bits + 1)) * kDeBruijn) >> 58];
#endif
}

float cachePositionScore(uint32_t position) {
    if (position >= kVertexCacheSize) {
        return 0.0f;
    }
    if (position < 3) {
        return 0.75f;
    }
    return std::pow(1.0f - float(position - 3) * kCachePositionDecay, 1.5f);
}

float remainingScore(uint32_t remaining) {
    return 2.0f * std::pow(float(remaining), -0.5f);
}

// Cache scores by slot, read at kRingSize - head + slot: for a cached vertex that index is
// its position or its position + kRingSize, and for kNoSlot it is past both.
constexpr uint32_t kSlotTableSize = kNoSlot + kRingSize + 1;

// A vertex's score and the most it can score until it is used again; also the two of a
// cache slot, and the sums of both over a triangle.
struct ScorePair {
    float score;
    float most;
};

inline ScorePair operator+(ScorePair a, ScorePair b) {
    return ScorePair{a.score + b.score, a.most + b.most};
}

struct ScoreTables {
    // The cache score, and the highest at that position or any behind it (a cached vertex
    // only moves back until it is used again); 0 for positions 64 and up.
    ScorePair bySlot[kSlotTableSize];
    float remaining[kValenceTableSize];
};

const ScoreTables& scoreTables() {
    static const ScoreTables tables = [] {
        ScoreTables t{};
        float best = 0.0f;
        for (uint32_t p = kVertexCacheSize; p-- > 0;) {
            const float score = cachePositionScore(p);
            best = std::max(best, score);
            for (uint32_t i : {p, p + kRingSize}) {
                t.bySlot[i] = ScorePair{score, best};
            }
        }
        for (uint32_t r = 1; r < kValenceTableSize; ++r) {
            t.remaining[r] = remainingScore(r);
        }
        return t;
    }();
    return tables;
}

uint32_t floatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsFloat(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Sorts up to three values ascending.
void sortSmall(uint32_t* values, uint32_t count) {
    for (uint32_t i = 1; i < count; ++i) {
        for (uint32_t j = i; j > 0 && values[j] < values[j - 1]; --j) {
            std::swap(values[j], values[j - 1]);
        }
    }
}

// Counts per distinct value: an open-addressing table from a 32-bit value to a count
// (or, after countsToOffsets, to the next free place of that value).
class ValueCounts {
public:
    uint32_t& operator[](uint32_t value) {
        if (2 * (used_ + 1) > slots_.size()) {
            grow();
        }
        size_t i = slotOf(value);
        if (!slots_[i].used) {
            slots_[i] = Slot{value, 0, true};
            ++used_;
        }
        return slots_[i].count;
    }

    // The distinct values in descending order.
    std::vector<uint32_t> valuesDescending() const {
        std::vector<uint32_t> values;
        for (const Slot& slot : slots_) {
            if (slot.used) {
                values.push_back(slot.value);
            }
        }
        std::sort(values.rbegin(), values.rend());
        return values;
    }

private:
    struct Slot {
        uint32_t value = 0;
        uint32_t count = 0;
        bool used = false;
    };

    size_t slotOf(uint32_t value) const {
        const size_t mask = slots_.size() - 1;
        size_t i = (value * 0x9E3779B1u) & mask;
        while (slots_[i].used && slots_[i].value != value) {
            i = (i + 1) & mask;
        }
        return i;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, 2 * old.size()), Slot{});
        for (const Slot& slot : old) {
            if (slot.used) {
                slots_[slotOf(slot.value)] = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// Cold triangles by (score, lowest index), as 64-bit keys: score bits in the upper half, the
// complement of the index in the lower. The initial triangles are bucketed by score once;
// triangles that turn cold again later go into a binary heap. Entries are not removed when
// their triangle turns hot or is emitted; the caller skips such stale tops.
class ColdQueue {
public:
    // scoreBitsOf(t) gives the bit pattern of triangle t's (positive) score.
    template <class ScoreBitsOf> void assignInitial(uint32_t numTriangles, ScoreBitsOf scoreBitsOf) {
        ValueCounts places;
        for (uint32_t t = 0; t < numTriangles; ++t) {
            ++places[scoreBitsOf(t)];
        }
        bucketScores_ = places.valuesDescending();
        bucketEnds_.clear();
        uint32_t offset = 0;
        for (uint32_t score : bucketScores_) {
            uint32_t& count = places[score];
            offset += count;
            bucketEnds_.push_back(offset);
            count = offset - count; // from now on: the next free place of this score
        }
        initial_.reset(new uint32_t[numTriangles]); // every place is written below
        initialCount_ = numTriangles;
        for (uint32_t t = 0; t < numTriangles; ++t) {
            initial_[places[scoreBitsOf(t)]++] = t;
        }
        next_ = 0;
        bucket_ = 0;
    }
    void push(uint64_t key) {
        later_.push_back(key);
        std::push_heap(later_.begin(), later_.end());
    }
    bool empty() const { return next_ == initialCount_ && later_.empty(); }
    uint64_t top() const {
        if (next_ == initialCount_) {
            return later_.front();
        }
        const uint64_t first = uint64_t(bucketScores_[bucket_]) << 32 | (kNone - initial_[next_]);
        return later_.empty() ? first : std::max(first, later_.front());
    }
    void pop() {
        if (next_ < initialCount_ && (later_.empty() || top() != later_.front())) {
            if (++next_ == bucketEnds_[bucket_] && next_ < initialCount_) {
                ++bucket_;
            }
            return;
        }
        std::pop_heap(later_.begin(), later_.end());
        later_.pop_back();
    }

private:
    std::unique_ptr<uint32_t[]> initial_; // triangles by descending score, then index
    size_t initialCount_ = 0;
    std::vector<uint32_t> bucketScores_; // the distinct initial scores, descending
    std::vector<uint32_t> bucketEnds_;   // where each score's triangles end in initial_
    size_t next_ = 0;
    size_t bucket_ = 0;
    std::vector<uint64_t> later_;
};

// The reorder of one subset. Vertices are addressed relative to the subset's first vertex.
//
// The cache is a ring of slots: position p is slot (head + p) mod kRingSize. When a triangle
// is emitted the head moves back by the number of corners that were not cached, so the
// entries behind its last cached corner keep their slots; only the entries in front of that
// corner move. Each vertex records its slot, and the score of a slot is read from a table
// at an offset that follows the head, so that no vertex's record changes when the whole
// cache moves back.
template <class Index> class VertexCacheReorder {
public:
    VertexCacheReorder(uint32_t numTriangles, uint32_t firstVertex, uint32_t numVertices, const Index* input)
        : numTriangles_(numTriangles), firstVertex_(firstVertex), input_(input), tables_(scoreTables()),
          vertex_(numVertices), live_(numVertices), adj_(new uint32_t[3 * size_t(numTriangles)]),
          state_(numTriangles, 0) {
        std::fill(bound_, bound_ + 2 * kRingSize, -std::numeric_limits<float>::infinity());
        followHead();
    }

    void run(Index* output) {
        initialise();
        for (uint32_t step = 0; step < numTriangles_; ++step) {
            const uint32_t t = select();
            std::copy_n(input_ + 3 * size_t(t), 3, output + 3 * size_t(step));
            emit(t);
        }
    }

private:
    // What scoring reads of every corner of the triangles it scores, 8 bytes apiece.
    struct Live {
        float share = 0.0f; // the share of the remaining uses while there are some
        uint32_t slot = kNoSlot;
    };

    // A vertex's unemitted triangles: adj_[adjStart ... adjStart + remaining), one entry per
    // index entry naming the vertex, so that remaining is also its count of remaining uses.
    struct Vertex {
        uint32_t adjStart = 0;
        uint32_t remaining = 0;
    };

    void initialise() {
        const size_t corners = 3 * size_t(numTriangles_);
        for (size_t i = 0; i < corners; ++i) {
            ++vertex_[corner(i)].remaining;
        }
        uint32_t offset = 0;
        for (size_t v = 0; v < vertex_.size(); ++v) {
            Vertex& vertex = vertex_[v];
            live_[v].share = remainingShare(vertex);
            vertex.adjStart = offset;
            offset += vertex.remaining;
            vertex.remaining = 0; // counted again as the lists fill
        }
        for (size_t i = 0; i < corners; ++i) {
            Vertex& v = vertex_[corner(i)];
            adj_[v.adjStart + v.remaining++] = uint32_t(i / 3);
        }
        cold_.assignInitial(numTriangles_, [this](uint32_t t) { return floatBits(triangleScore(t)); });
    }

    // The score's share from the vertex's remaining uses (0 once there are none: no
    // unemitted triangle reads it then).
    float remainingShare(const Vertex& v) const {
        const uint32_t r = v.remaining;
        if (r == 0) {
            return 0.0f;
        }
        return r < kValenceTableSize ? tables_.remaining[r] : remainingScore(r);
    }

    // Corner i of the index buffer, relative to the first vertex.
    uint32_t corner(size_t i) const { return uint32_t(input_[i]) - firstVertex_; }

    uint32_t position(uint32_t slot) const { return (slot - head_) & kRingMask; }

    // Points the slot score table at the current head.
    void followHead() { scoresOfSlot_ = tables_.bySlot + kRingSize - head_; }

    float vertexScore(const Live& v) const { return scoresOfSlot_[v.slot].score + v.share; }
    ScorePair vertexScores(const Live& v) const {
        return scoresOfSlot_[v.slot] + ScorePair{v.share, v.share};
    }

    // The score of an unemitted triangle (each of its vertices has a remaining use).
    float triangleScore(uint32_t t) const {
        const size_t c = 3 * size_t(t);
        return vertexScore(live_[corner(c)]) + vertexScore(live_[corner(c + 1)]) +
               vertexScore(live_[corner(c + 2)]);
    }

    // The score of an unemitted triangle and the most it can score until one of its vertices
    // is used again or enters the cache. Floating-point sums are monotonic, so summing the
    // larger terms in the same order gives the larger total.
    ScorePair triangleScores(uint32_t t) const {
        const size_t c = 3 * size_t(t);
        return vertexScores(live_[corner(c)]) + vertexScores(live_[corner(c + 1)]) +
               vertexScores(live_[corner(c + 2)]);
    }

    bool isHot(uint32_t t) const {
        const size_t c = 3 * size_t(t);
        return (live_[corner(c)].slot & live_[corner(c + 1)].slot & live_[corner(c + 2)].slot) != kNoSlot;
    }

    // A triangle's place in the selection as one number: the bits of its (positive) score
    // above the complement of its index, so that the greater key is the higher score, or
    // the same score and the earlier triangle. 0 stands for no triangle.
    static uint64_t choiceKey(float score, uint32_t t) {
        return (uint64_t(floatBits(score)) << 32) | (kNone - t);
    }
    static float keyScore(uint64_t key) { return bitsFloat(uint32_t(key >> 32)); }
    static uint32_t keyTriangle(uint64_t key) { return kNone - uint32_t(key); }

    // Whether the cold queue's entry is its triangle's current place: not emitted, no
    // vertex cached, and the same score.
    bool isCurrentColdEntry(uint64_t key) const {
        const uint32_t t = keyTriangle(key);
        return state_[t] != kEmitted && !isHot(t) && floatBits(triangleScore(t)) == uint32_t(key >> 32);
    }

    // The best of best and the cold triangles. Stale entries are dropped only when they
    // stand above best: below it they cannot change the choice.
    uint64_t withColdTop(uint64_t best) {
        while (!cold_.empty()) {
            const uint64_t key = cold_.top();
            if (key < best) {
                return best;
            }
            if (isCurrentColdEntry(key)) {
                return key;
            }
            cold_.pop();
        }
        return best;
    }

    // Calls visit for each unemitted triangle of v (emitted ones leave the lists at once).
    template <class Visit> void forLiveTriangles(const Vertex& v, Visit visit) const {
        const uint32_t* triangles = adj_.get() + v.adjStart;
        for (uint32_t i = 0; i < v.remaining; ++i) {
            visit(triangles[i]);
        }
    }

    // Takes one entry of triangle t out of v's list (one per corner that names v).
    void dropTriangle(Vertex& v, uint32_t t) {
        uint32_t* triangles = adj_.get() + v.adjStart;
        uint32_t i = 0;
        while (triangles[i] != t) {
            ++i;
        }
        triangles[i] = triangles[--v.remaining];
    }

    // The cache positions from `first` on whose bound reaches `bar`, one bit each. The
    // bounds are kept twice over, so the cache's 64 slots from the head on lie in one run.
    uint64_t positionsReaching(float bar, uint32_t first) const {
        uint64_t mask = 0;
        const float* bounds = bound_ + head_;
#ifdef __SSE2__
        const __m128 limit = _mm_set1_ps(bar);
        for (uint32_t p = 0; p < kVertexCacheSize; p += 4) {
            mask |= uint64_t(_mm_movemask_ps(_mm_cmpge_ps(_mm_loadu_ps(bounds + p), limit))) << p;
        }
#else
        for (uint32_t p = 0; p < kVertexCacheSize; ++p) {
            mask |= uint64_t(bounds[p] >= bar) << p;
        }
#endif
        const uint64_t used = cacheSize_ == 64 ? ~uint64_t(0) : (uint64_t(1) << cacheSize_) - 1;
        return mask & used & ~((uint64_t(1) << first) - 1);
    }

    void setBound(uint32_t s, float bound) {
        bound_[s] = bound;
        bound_[s + kRingSize] = bound;
    }

    // Scores every live triangle of the vertex in slot s into best and returns the most any
    // of them can score until one of its vertices is used again.
    float rescan(uint32_t s, uint64_t& best) {
        float bound = -std::numeric_limits<float>::infinity();
        forLiveTriangles(vertex_[ring_[s]], [&](uint32_t t) {
            const ScorePair scores = triangleScores(t);
            best = std::max(best, choiceKey(scores.score, t));
            bound = std::max(bound, scores.most);
        });
        return bound;
    }

    // Every unemitted triangle with a cached vertex is either one of the last triangle's
    // vertices' (the fresh entries at the front, rescanned here) or scores at most the bound
    // of one of its cached vertices. Entries whose bound stays below the best score so far
    // hold no better triangle.
    uint32_t select() {
        // A current top of the cold queue raises the bar from the start.
        uint64_t best = 0;
        if (!cold_.empty() && isCurrentColdEntry(cold_.top())) {
            best = cold_.top();
        }
        for (uint32_t p = 0; p < fresh_; ++p) {
            const uint32_t s = (head_ + p) & kRingMask;
            setBound(s, rescan(s, best));
        }
        for (uint64_t rest = positionsReaching(keyScore(best), fresh_); rest != 0; rest &= rest - 1) {
            const uint32_t s = (head_ + lowestSetBit(rest)) & kRingMask;
            if (bound_[s] >= keyScore(best)) {
                setBound(s, rescan(s, best));
            }
        }
        return keyTriangle(withColdTop(best));
    }

    void emit(uint32_t t) {
        state_[t] = kEmitted;
        const uint32_t c[3] = {corner(3 * size_t(t)), corner(3 * size_t(t) + 1), corner(3 * size_t(t) + 2)};
        for (int j = 0; j < 3; ++j) {
            dropTriangle(vertex_[c[j]], t);
        }
        updateCache(c);
    }

    void placeInSlot(uint32_t vertex, uint32_t s) {
        ring_[s] = vertex;
        live_[vertex].slot = s;
    }

    // Moves the triangle's distinct corners to the front of the cache (a repeated corner is
    // inserted once) and keeps the triangles of vertices that leave the cache findable: in
    // the cold queue when they no longer touch the cache, else under the bound of a vertex
    // that stays.
    void updateCache(const uint32_t* c) {
        uint32_t front[3];
        uint32_t count = 0;
        uint32_t hits[3];
        uint32_t numHits = 0;
        for (int j = 0; j < 3; ++j) {
            if ((j < 1 || c[j] != c[0]) && (j < 2 || c[j] != c[1])) {
                Live& live = live_[c[j]];
                if (live.slot != kNoSlot) {
                    hits[numHits++] = position(live.slot);
                }
                live.share = remainingShare(vertex_[c[j]]);
                front[count++] = c[j];
            }
        }
        sortSmall(hits, numHits);
        // The entries between the corners' old places close up behind the new front: those
        // between the h-th and the next move back by numHits - h slots (those in front of
        // the first by numHits), taken from the back; those behind the last stay.
        for (uint32_t h = numHits; h-- > 0;) {
            const uint32_t begin = h == 0 ? 0 : hits[h - 1] + 1;
            const uint32_t by = numHits - h;
            for (uint32_t p = hits[h]; p-- > begin;) {
                const uint32_t from = (head_ + p) & kRingMask;
                const uint32_t to = (from + by) & kRingMask;
                placeInSlot(ring_[from], to);
                setBound(to, bound_[from]);
            }
        }
        head_ = (head_ - (count - numHits)) & kRingMask;
        followHead();
        for (uint32_t j = 0; j < count; ++j) {
            placeInSlot(front[j], (head_ + j) & kRingMask);
        }
        fresh_ = count;
        // Entries pushed past the end leave the cache.
        const uint32_t size = cacheSize_ + count - numHits;
        uint32_t evicted[3];
        uint32_t numEvicted = 0;
        for (uint32_t p = kVertexCacheSize; p < size; ++p) {
            const uint32_t s = (head_ + p) & kRingMask;
            evicted[numEvicted++] = ring_[s];
            live_[ring_[s]].slot = kNoSlot;
            setBound(s, -std::numeric_limits<float>::infinity());
        }
        cacheSize_ = std::min(size, kVertexCacheSize);
        for (uint32_t e = 0; e < numEvicted; ++e) {
            forLiveTriangles(vertex_[evicted[e]], [this](uint32_t t) { keepFindable(t); });
        }
    }

    // A triangle that lost a cached vertex: back into the cold queue when no vertex of it is
    // cached, else covered by the bound of one that is (unless a fresh entry rescans it).
    void keepFindable(uint32_t t) {
        const size_t c = 3 * size_t(t);
        const uint32_t slots[3] = {live_[corner(c)].slot, live_[corner(c + 1)].slot,
                                   live_[corner(c + 2)].slot};
        uint32_t cover = kNoSlot;
        for (uint32_t s : slots) {
            if (s != kNoSlot) {
                if (position(s) < fresh_) {
                    return;
                }
                cover = s;
            }
        }
        if (cover == kNoSlot) {
            cold_.push(choiceKey(triangleScore(t), t));
            return;
        }
        setBound(cover, std::max(bound_[cover], triangleScores(t).most));
    }

    const uint32_t numTriangles_;
    const uint32_t firstVertex_;
    const Index* input_;
    const ScoreTables& tables_;
    std::vector<Vertex> vertex_;
    std::vector<Live> live_;
    std::unique_ptr<uint32_t[]> adj_; // each vertex's triangles; filled in full by initialise
    // Per triangle: kEmitted once emitted, else 0 (what the cold queue checks).
    std::vector<uint32_t> state_;
    // The cached vertices by slot, and for each the most any of its unemitted triangles can
    // score (minus infinity: none, and every free slot), but for the first fresh_ entries,
    // the last triangle's corners, whose triangles gained and are rescanned.
    uint32_t ring_[kRingSize] = {};
    float bound_[2 * kRingSize]; // slot s at s and s + kRingSize
    uint32_t head_ = 0;          // the slot of position 0
    uint32_t cacheSize_ = 0;
    uint32_t fresh_ = 0;
    const ScorePair* scoresOfSlot_ = nullptr;
    ColdQueue cold_;
};

template <class Index>
void reorder(uint32_t numTriangles, uint32_t firstVertex, uint32_t numVertices, const Index* input,
             Index* output) {
    VertexCacheReorder<Index>(numTriangles, firstVertex, numVertices, input).run(output);
}

} // namespace

float vertexCacheScore(uint32_t cachePosition, uint32_t remaining) {
    if (remaining == 0) {
        return -1.0f;
    }
    return cachePositionScore(cachePosition) + remainingScore(remaining);
}

void reorderForVertexCache(uint32_t numTriangles, uint32_t firstVertex, uint32_t numVertices,
                           const uint16_t* input, uint16_t* output) {
    reorder(numTriangles, firstVertex, numVertices, input, output);
}

void reorderForVertexCache(uint32_t numTriangles, uint32_t firstVertex, uint32_t numVertices,
                           const uint32_t* input, uint32_t* output) {
    reorder(numTriangles, firstVertex, numVertices, input, output);
}
