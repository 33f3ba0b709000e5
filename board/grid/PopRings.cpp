/*
 * Computes how many kill links separate a bubble from its root's neighbours. Begin marks the list,
 * then Ring walks from a root when first asked about it and reads later answers for that root from
 * the bubbles; Search does one walk on its own. The marks and rings are stored in the bubbles
 * themselves.
 */
#include "board/grid/PopRings.h"

#include "board/bubble/Bubble.h"

namespace {

// From `frontier` (ring 0) into bubbles carrying the list mark `inAll`: every bubble reached gets
// `walk` as its walk mark and its ring; `queue` is the walk's room.
void Walk(const PopRings::BubbleList& frontier, unsigned inAll, unsigned walk, PopRings::BubbleList& queue) {
    queue.clear();
    // The frontier is not tested against the list mark; that limits only the bubbles reached from
    // it.
    for (Bubble* f : frontier) {
        if (!f || f->walkMark == walk) continue;
        f->walkMark = walk;
        f->walkRing = 0;
        queue.push_back(f);
    }
    // Goes by index because the queue grows during the loop. With links A-B-C and A in the
    // frontier, A gets 0, B 1 and C 2.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Bubble* f = queue[i];
        for (Bubble* n : f->killLinkedBubbles) {
            if (!n || n->listMark != inAll || n->walkMark == walk) continue;
            n->walkMark = walk;
            n->walkRing = f->walkRing + 1;
            queue.push_back(n);
        }
    }
}

}  // namespace

void PopRings::Begin(const BubbleList& kills) {
    kills_ = &kills;
    // Forgets the last root, so that the same root is walked again for the new list.
    root_ = nullptr;
    inKills_ = Bubble::MarkAll(kills);
}

int PopRings::Ring(const Bubble& b) {
    const Bubble* root = b.rootDelay.Get();
    if (!kills_ || !root || root == &b) return 0;
    if (root != root_) {
        root_ = root;
        walk_ = Bubble::NewWalkMark();
        Walk(root->killLinkedBubbles, inKills_, walk_, queue_);
    }
    return b.walkMark == walk_ ? b.walkRing : 0;
}

int PopRings::Search(const Bubble& b, const BubbleList& frontier, const BubbleList& all) {
    if (&b == b.rootDelay.Get()) return 0;
    const unsigned inAll = Bubble::MarkAll(all);
    const unsigned walk = Bubble::NewWalkMark();
    BubbleList queue;
    Walk(frontier, inAll, walk, queue);
    return b.walkMark == walk ? b.walkRing : 0;
}
