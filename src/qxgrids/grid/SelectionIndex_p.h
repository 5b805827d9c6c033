#pragma once

// The selection's runs filed by the rows they cover, so that finding the run that holds a row,
// the runs a new one overlaps, and the runs on screen costs O(log k + found) rather than a walk
// over all k runs: an application that selects every other row of a long list holds one run per
// selected row.

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace QXGrids {

class TQXGridSelectionItem;

// ============================================================================================
// TQXRowIntervalIndex: closed intervals of rows [first, last], each carrying its item and the
// item's order of addition, in a treap ordered by (first, order). Every node also keeps the
// largest `last` below it, so that a search skips the subtrees that end above the rows it asks
// for. Intervals may overlap (runs before they are normalised, or blocks side by side).
// Nodes live in one vector and are reused through a free list; the tree links are indices.
// ============================================================================================
class TQXRowIntervalIndex {
public:
    void Clear()
    {
        FNodes.clear();
        FFree.clear();
        FRoot = Nil;
    }

    bool IsEmpty() const { return FRoot == Nil; }

    void Insert(int first, int last, quint64 order, TQXGridSelectionItem *item)
    {
        const int node = NewNode(first, last, order, item);
        int left = Nil, right = Nil;
        Split(FRoot, first, order, left, right);
        FRoot = Merge(Merge(left, node), right);
    }

    // Removes the interval filed under (first, order); nothing when there is none.
    void Erase(int first, quint64 order)
    {
        int left = Nil, middle = Nil, right = Nil;
        Split(FRoot, first, order, left, right);
        Split(right, first, order + 1, middle, right);
        // `middle` holds at most the one node with this key.
        if (middle != Nil)
            FFree.push_back(middle);
        FRoot = Merge(left, right);
    }

    // Calls fn(item, order) for every interval that shares a row with [first, last], in order of
    // their first rows.
    template <class Fn> void Visit(int first, int last, Fn &&fn) const { Visit(FRoot, first, last, fn); }

    // The interval added last (the largest order) among those sharing a row with [first, last];
    // nil when there is none. Subtrees are tried newest first and skipped once they hold nothing
    // newer than the best found, so that when the newest intervals overlap the rows (a run
    // folding into the runs it covers) the answer costs a walk down the tree, not a visit of
    // every overlapping interval.
    TQXGridSelectionItem *Newest(int first, int last) const
    {
        const Node *best = nullptr;
        Newest(FRoot, first, last, best);
        return best != nullptr ? best->item : nullptr;
    }

private:
    static constexpr int Nil = -1;

    struct Node {
        int first;      // first row of the interval
        int last;       // last row of the interval
        int maxLast;    // the largest `last` in this subtree
        quint64 order;  // the item's order of addition: breaks ties of `first`
        quint64 maxOrder;  // the largest `order` in this subtree
        quint32 priority;
        int left = Nil;
        int right = Nil;
        TQXGridSelectionItem *item;
    };

    int NewNode(int first, int last, quint64 order, TQXGridSelectionItem *item)
    {
        // A fixed xorshift sequence: the shape does not depend on the order of insertion, and
        // runs of the same tree are the same.
        FSeed ^= FSeed << 13;
        FSeed ^= FSeed >> 17;
        FSeed ^= FSeed << 5;
        const Node node{first, last, last, order, order, FSeed, Nil, Nil, item};
        if (!FFree.empty()) {
            const int at = FFree.back();
            FFree.pop_back();
            FNodes[std::size_t(at)] = node;
            return at;
        }
        FNodes.push_back(node);
        return int(FNodes.size() - 1);
    }

    Node &At(int node) { return FNodes[std::size_t(node)]; }
    const Node &At(int node) const { return FNodes[std::size_t(node)]; }

    void Update(int node)
    {
        Node &n = At(node);
        n.maxLast = n.last;
        n.maxOrder = n.order;
        for (const int child : {n.left, n.right}) {
            if (child != Nil) {
                n.maxLast = std::max(n.maxLast, At(child).maxLast);
                n.maxOrder = std::max(n.maxOrder, At(child).maxOrder);
            }
        }
    }

    static bool Before(const Node &n, int first, quint64 order)
    {
        return n.first < first || (n.first == first && n.order < order);
    }

    // Splits the tree into the nodes before the key (left) and those at or after it (right).
    void Split(int node, int first, quint64 order, int &left, int &right)
    {
        if (node == Nil) {
            left = right = Nil;
            return;
        }
        if (Before(At(node), first, order)) {
            Split(At(node).right, first, order, At(node).right, right);
            left = node;
        } else {
            Split(At(node).left, first, order, left, At(node).left);
            right = node;
        }
        Update(node);
    }

    // Joins two trees whose keys are all before (a) and after (b) each other.
    int Merge(int a, int b)
    {
        if (a == Nil)
            return b;
        if (b == Nil)
            return a;
        if (At(a).priority > At(b).priority) {
            At(a).right = Merge(At(a).right, b);
            Update(a);
            return a;
        }
        At(b).left = Merge(a, At(b).left);
        Update(b);
        return b;
    }

    template <class Fn> void Visit(int node, int first, int last, Fn &fn) const
    {
        if (node == Nil || At(node).maxLast < first)
            return;
        const Node &n = At(node);
        Visit(n.left, first, last, fn);
        if (n.first > last)
            return;  // the right subtree starts later still
        if (n.last >= first)
            fn(n.item, n.order);
        Visit(n.right, first, last, fn);
    }

    void Newest(int node, int first, int last, const Node *&best) const
    {
        if (node == Nil)
            return;
        const Node &n = At(node);
        if (n.maxLast < first || (best != nullptr && n.maxOrder <= best->order))
            return;
        if (n.first <= last && n.last >= first && (best == nullptr || n.order > best->order))
            best = &n;
        // The right subtree starts at or after this node: none of it overlaps when this node
        // starts after the rows.
        const int right = n.first <= last ? n.right : Nil;
        const int left = n.left;
        const bool rightFirst = right != Nil && (left == Nil || At(right).maxOrder > At(left).maxOrder);
        Newest(rightFirst ? right : left, first, last, best);
        Newest(rightFirst ? left : right, first, last, best);
    }

    std::vector<Node> FNodes;
    std::vector<int> FFree;
    int FRoot = Nil;
    quint32 FSeed = 2463534242u;
};

} // namespace QXGrids
