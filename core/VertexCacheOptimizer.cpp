#include "core/VertexCacheOptimizer.h"

#include "core/ColdTriangleQueue.h"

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
// is quadratic. This implementation makes exactly the same choices, ties included, while
// scoring a few triangles a step:
//
// - A vertex's score depends only on its cache position and its remaining uses. The uses
//   only drop when a triangle using the vertex is emitted, which puts the vertex at the
//   front of the cache. So a "cold" triangle, none of whose vertices is cached, keeps its
//   score until one of them enters the cache. Cold triangles wait in a queue by (score,
//   lowest index). Entries go stale when their triangle turns hot or is emitted, and are
//   dropped when they stand above the best triangle of a step. A triangle whose last
//   cached vertex leaves the cache goes back into the queue with its new score.
// - A cached vertex only moves back until it is used again, and its cache score is never
//   higher behind its position than the highest at or behind it. So each cache entry keeps
//   a bound: the most any of its "hot" triangles can score until one of their vertices is
//   used again or enters the cache. A step rescans the entries of the last triangle's
//   corners (their triangles gained) and those others whose bound reaches the best score
//   found so far; no other entry can hold a better triangle. When a vertex leaves the
//   cache, each of its triangles that is still hot raises the bound of one of its cached
//   vertices, which covers it from then on.

namespace {

// The cache ring: room for the 64 entries and the three a triangle inserts before the
// last ones leave, rounded up to a power of two.
constexpr uint32_t kRingSize = 128;
constexpr uint32_t kRingMask = kRingSize - 1;
// The slot of a vertex outside the cache: its bits include those of every slot, so the AND
// of a triangle's slots is kNoSlot only when none of its vertices is cached.
constexpr uint32_t kNoSlot = 0x1FF;
constexpr float kCachePositionDecay = 0.016393442f; // 1/61
constexpr uint32_t kValenceTableSize = 256;
constexpr float kNoBound = -std::numeric_limits<float>::infinity();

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

// A vertex's score and the most it can score until it is used again; also the two of a
// cache position, and the sums of both over a triangle (each summed as the score is).
struct ScorePair {
    float score;
    float most;
};

ScorePair operator+(ScorePair a, ScorePair b) {
    return ScorePair{a.score + b.score, a.most + b.most};
}

// The cache part of the scores by slot, read at kRingSize - head + slot: for a cached vertex
// that index is its position or its position + kRingSize, and for kNoSlot it lies past both.
constexpr uint32_t kSlotTableSize = kNoSlot + kRingSize + 1;

struct ScoreTables {
    // The cache score and the highest at that position or behind it; 0 for positions from
    // 64 on (not cached).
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
            t.bySlot[p] = ScorePair{score, best};
            t.bySlot[p + kRingSize] = t.bySlot[p];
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

float keyScore(uint64_t key) {
    const uint32_t bits = keyScoreBits(key);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t keyOf(float score, uint32_t triangle) {
    return choiceKey(floatBits(score), triangle);
}

// Sorts up to three values ascending.
void sortSmall(uint32_t* values, uint32_t count) {
    for (uint32_t i = 1; i < count; ++i) {
        for (uint32_t j = i; j > 0 && values[j] < values[j - 1]; --j) {
            std::swap(values[j], values[j - 1]);
        }
    }
}

// One bit per triangle.
class TriangleFlags {
public:
    explicit TriangleFlags(uint32_t count) : words_((size_t(count) + 63) / 64, 0) {}
    void set(uint32_t t) { words_[t / 64] |= uint64_t(1) << (t % 64); }
    bool operator[](uint32_t t) const { return (words_[t / 64] >> (t % 64)) & 1; }

private:
    std::vector<uint64_t> words_;
};

// The reorder of one subset. Vertices are addressed relative to the subset's first vertex.
//
// The cache is a ring of slots: position p is slot (head + p) mod kRingSize. When a triangle
// is emitted, the head moves back by the number of its corners that were not cached, so the
// entries behind its last cached corner keep their slots and only those in front of that
// corner move. Each vertex records its slot, and a slot's score is read from a table at an
// offset that follows the head: the positions of all the entries change at every step, but
// only the records of the vertices that move in the ring are written.
template <class Index> class VertexCacheReorder {
public:
    VertexCacheReorder(uint32_t numTriangles, uint32_t firstVertex, uint32_t numVertices, const Index* input)
        : numTriangles_(numTriangles), firstVertex_(firstVertex), input_(input), tables_(scoreTables()),
          vertex_(numVertices), live_(numVertices), adj_(new uint32_t[3 * size_t(numTriangles)]),
          emitted_(numTriangles) {
        std::fill(bound_, bound_ + 2 * kRingSize, kNoBound);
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
    // What scoring reads of each corner, 8 bytes apiece.
    struct Live {
        float share = 0.0f; // the score's share from the remaining uses (0 once none remain)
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
    uint32_t slotAt(uint32_t position) const { return (head_ + position) & kRingMask; }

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
    // is used again or enters the cache. Rounding is monotonic, so summing larger terms in
    // the same order never gives a smaller sum.
    ScorePair triangleScores(uint32_t t) const {
        const size_t c = 3 * size_t(t);
        return vertexScores(live_[corner(c)]) + vertexScores(live_[corner(c + 1)]) +
               vertexScores(live_[corner(c + 2)]);
    }

    bool isHot(uint32_t t) const {
        const size_t c = 3 * size_t(t);
        return (live_[corner(c)].slot & live_[corner(c + 1)].slot & live_[corner(c + 2)].slot) != kNoSlot;
    }

    // Whether a cold queue entry is its triangle's current place: not emitted, no vertex
    // cached, and the same score.
    bool isCurrentColdEntry(uint64_t key) const {
        const uint32_t t = keyTriangle(key);
        return !emitted_[t] && !isHot(t) && floatBits(triangleScore(t)) == keyScoreBits(key);
    }

    // The better of best and the best cold triangle. Stale entries are dropped only when
    // they stand above best: below it they cannot change the choice.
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
    // bounds are kept twice over, so that the 64 slots from the head on lie in one run.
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

    void setBound(uint32_t slot, float bound) {
        bound_[slot] = bound;
        bound_[slot + kRingSize] = bound;
    }

    // Scores every unemitted triangle of the vertex in the slot into best, and returns the
    // most any of them can score until one of its vertices is used again.
    float rescan(uint32_t slot, uint64_t& best) const {
        float bound = kNoBound;
        forLiveTriangles(vertex_[ring_[slot]], [&](uint32_t t) {
            const ScorePair scores = triangleScores(t);
            best = std::max(best, keyOf(scores.score, t));
            bound = std::max(bound, scores.most);
        });
        return bound;
    }

    // Every hot triangle is a triangle of one of the fresh entries at the front, the last
    // triangle's corners, which are rescanned, or scores at most the bound of one of its
    // cached vertices. Entries whose bound stays below the best score so far hold no better
    // triangle.
    uint32_t select() {
        // A current top of the cold queue raises the bar from the start.
        uint64_t best = 0;
        if (!cold_.empty() && isCurrentColdEntry(cold_.top())) {
            best = cold_.top();
        }
        float freshBounds[3];
        for (uint32_t p = 0; p < fresh_; ++p) {
            freshBounds[p] = rescan(slotAt(p), best);
        }
        // The fresh bounds are stored after the bounds are read four at a time: a wide read
        // of a value just stored on its own would wait for the store to complete.
        uint64_t rest = positionsReaching(keyScore(best), fresh_);
        for (uint32_t p = 0; p < fresh_; ++p) {
            setBound(slotAt(p), freshBounds[p]);
        }
        for (; rest != 0; rest &= rest - 1) {
            const uint32_t slot = slotAt(lowestSetBit(rest));
            if (bound_[slot] >= keyScore(best)) {
                setBound(slot, rescan(slot, best));
            }
        }
        return keyTriangle(withColdTop(best));
    }

    void emit(uint32_t t) {
        emitted_.set(t);
        const uint32_t c[3] = {corner(3 * size_t(t)), corner(3 * size_t(t) + 1), corner(3 * size_t(t) + 2)};
        for (uint32_t v : c) {
            dropTriangle(vertex_[v], t);
        }
        updateCache(c);
    }

    void placeInSlot(uint32_t vertex, uint32_t slot) {
        ring_[slot] = vertex;
        live_[vertex].slot = slot;
    }

    // Moves the triangle's distinct corners to the front of the cache (a repeated corner is
    // inserted once); the entries pushed past the end leave it.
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
        closeUp(hits, numHits);
        head_ = (head_ - (count - numHits)) & kRingMask;
        followHead();
        for (uint32_t j = 0; j < count; ++j) {
            placeInSlot(front[j], slotAt(j));
        }
        fresh_ = count;
        const uint32_t size = cacheSize_ + count - numHits;
        cacheSize_ = std::min(size, kVertexCacheSize);
        for (uint32_t p = kVertexCacheSize; p < size; ++p) {
            live_[ring_[slotAt(p)]].slot = kNoSlot;
        }
        for (uint32_t p = kVertexCacheSize; p < size; ++p) {
            forLiveTriangles(vertex_[ring_[slotAt(p)]], [this](uint32_t t) { keepFindable(t); });
        }
    }

    // The entries between the old places of the cached corners (hits, ascending) close up
    // towards the back: those between the h-th and the next move back by numHits - h slots
    // (those in front of the first by numHits), taken from the back; those behind the last
    // stay where they are.
    void closeUp(const uint32_t* hits, uint32_t numHits) {
        for (uint32_t h = numHits; h-- > 0;) {
            const uint32_t begin = h == 0 ? 0 : hits[h - 1] + 1;
            const uint32_t by = numHits - h;
            for (uint32_t p = hits[h]; p-- > begin;) {
                const uint32_t from = slotAt(p);
                const uint32_t to = (from + by) & kRingMask;
                placeInSlot(ring_[from], to);
                setBound(to, bound_[from]);
            }
        }
    }

    // A triangle that lost a cached vertex: back into the cold queue when no vertex of it is
    // cached, else covered by the bound of one that is, unless a fresh entry rescans it.
    void keepFindable(uint32_t t) {
        const size_t c = 3 * size_t(t);
        const uint32_t slots[3] = {live_[corner(c)].slot, live_[corner(c + 1)].slot,
                                   live_[corner(c + 2)].slot};
        uint32_t cover = kNoSlot;
        for (uint32_t slot : slots) {
            if (slot != kNoSlot) {
                if (position(slot) < fresh_) {
                    return;
                }
                cover = slot;
            }
        }
        if (cover == kNoSlot) {
            cold_.push(keyOf(triangleScore(t), t));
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
    TriangleFlags emitted_;           // what the cold queue's entries are checked against
    // The cached vertices by slot, and for each slot the bound of its vertex's triangles
    // (kNoBound: none), twice over; that of a fresh entry is set when it is rescanned, and
    // that of a slot outside the cache is never read.
    uint32_t ring_[kRingSize] = {};
    float bound_[2 * kRingSize];
    uint32_t head_ = 0; // the slot of position 0
    uint32_t cacheSize_ = 0;
    uint32_t fresh_ = 0;
    const ScorePair* scoresOfSlot_ = nullptr;
    ColdTriangleQueue cold_;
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
