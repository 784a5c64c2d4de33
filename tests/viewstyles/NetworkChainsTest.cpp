/*
 * Checks BuildChains against a slow but simple second implementation of the same ordering. Each
 * test generates a plan from a seed through the fixture, with tasks, dates, critical flags and
 * links, chooses arrangement 0 or 1, and calls ExpectChainsMatchThePlainSweeps. That method makes
 * the layout records, parts them into linked and unlinked ones, has both implementations order
 * them and compares the resulting task numbers. The walking version works on copies of the two
 * lists, so it can run first and leave the partition whole for BuildChains.
 */
#include "NetworkLayoutFixture.h"

#include "netlayout/NetworkChains.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The chain building as plain sweeps over lists: each record looks its predecessors up by
// walking the chains, and every new chain starts the sweep again.
class CChainsByWalking
{
public:
    // Keeps a reference to the records, so they must outlive this object.
    CChainsByWalking(const CProjectRecords& records, bool criticalFirst) : m_records(records), m_criticalFirst(criticalFirst) {}

    // Sweeps over the linked records and places each one whose predecessors are settled, until a
    // sweep moves none. It then strings the chains together and mixes in or appends the unlinked
    // records. Both lists are taken by value, because they are used up on the way.
    RecordOrder Run(RecordOrder linked, RecordOrder unlinked)
    {
        while (!linked.empty()) {
            bool moved = false, restart = false;
            for (std::size_t i = 0; i < linked.size(); ++i) {
                CTaskPosition* t = linked[i];
                std::vector<int> links;
                m_records.GetLinksToTask(t->uid, links);
                // A record without predecessors opens a chain, and the sweep begins again at the
                // front, since earlier records may have been waiting for it.
                if (links.empty()) {
                    linked.erase(linked.begin() + static_cast<std::ptrdiff_t>(i));
                    m_chains.push_back({t});
                    restart = true;
                    break;
                }
                std::vector<int> ownSuccessors;
                m_records.GetLinksFromTask(t->uid, ownSuccessors);
                bool wait = false;
                std::vector<std::pair<std::size_t, std::size_t>> refs;
                for (const int link : links) {
                    const TaskKey k = End(link, true);
                    // With critical records first, a plain record without successors waits while a
                    // critical sibling is still unplaced. Take A with successors B, plain, and C,
                    // critical: B waits, C goes right behind A, and B then lands behind C, giving
                    // A, C, B.
                    if (m_criticalFirst && !t->critical && ownSuccessors.empty()) {
                        std::vector<int> successors;
                        m_records.GetLinksFromTask(k, successors);
                        for (const int s : successors)
                            for (const CTaskPosition* r : linked)
                                if (r->uid == End(s, false) && r->critical)
                                    wait = true;
                    }
                    bool found = false;
                    for (std::size_t c = 0; c < m_chains.size() && !found; ++c)
                        for (std::size_t n = 0; n < m_chains[c].size() && !found; ++n)
                            if (m_chains[c][n]->uid == k) {
                                found = true;
                                // Each chain has one entry, holding the furthest position of a
                                // predecessor in it. Predecessors at 1 and 4 of the same chain
                                // leave 4, so the record ends up behind both.
                                auto known = std::find_if(refs.begin(), refs.end(), [&](auto& ref) { return ref.first == c; });
                                if (known == refs.end())
                                    refs.emplace_back(c, n);
                                else
                                    known->second = std::max(known->second, n);
                            }
                    // A predecessor not yet in a chain holds the record back only if it is still
                    // in the linked list. One found in neither place is ignored, which is how a
                    // record with links can still reach Place with no chain to join.
                    if (!found)
                        for (const CTaskPosition* r : linked)
                            if (r->uid == k)
                                wait = true;
                }
                if (wait)
                    continue;
                linked.erase(linked.begin() + static_cast<std::ptrdiff_t>(i));
                // Erasing moves the next record into this slot, so the index steps back to meet
                // the loop's increment. At 0 the unsigned value wraps round and the increment
                // brings it back to 0.
                --i;
                moved = true;
                Place(t, refs, links);
            }
            if (restart)
                continue;
            // Nothing moved, so the remaining records wait for each other in a cycle or behind
            // one. Stopping here keeps the loop finite, and they are appended at the end.
            if (!moved)
                break;
        }
        RecordOrder positions;
        if (m_criticalFirst) {
            std::vector<std::size_t> order(m_chains.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // Chains with more critical records come first. The sort is stable, so equal counts
            // keep the order in which the chains stand.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return Critical(m_chains[a]) > Critical(m_chains[b]); });
            for (const std::size_t c : order)
                positions.insert(positions.end(), m_chains[c].begin(), m_chains[c].end());
        } else {
            for (const auto& chain : m_chains) {
                // Unlinked records whose row lies above the chain's first record go in front of
                // that chain. For a chain starting at row 5, an unlinked record at row 2 goes
                // before it, while one at row 7 stays for a later chain or the end.
                const int row = m_records.FindRowOfTaskKey(chain.front()->uid);
                for (std::size_t i = 0; i < unlinked.size();) {
                    if (m_records.FindRowOfTaskKey(unlinked[i]->uid) < row) {
                        positions.push_back(unlinked[i]);
                        unlinked.erase(unlinked.begin() + static_cast<std::ptrdiff_t>(i));
                    } else {
                        ++i;
                    }
                }
                positions.insert(positions.end(), chain.begin(), chain.end());
            }
        }
        // First the linked records that never got a place, then the unlinked ones still left. With
        // critical records first, that is all the unlinked ones.
        positions.insert(positions.end(), linked.begin(), linked.end());
        positions.insert(positions.end(), unlinked.begin(), unlinked.end());
        return positions;
    }

private:
    TaskKey End(int link, bool predecessor) const
    {
        TaskKey p = 0, s = 0;
        // Type and lag are filled in because GetLink hands them out, but the order of the chains
        // does not depend on them.
        int type = 0;
        PackedDuration lag = 0;
        m_records.GetLink(link, p, s, type, lag);
        return predecessor ? p : s;
    }
    static int Critical(const RecordOrder& chain)
    {
        return static_cast<int>(std::count_if(chain.begin(), chain.end(), [](const CTaskPosition* r) { return r->critical; }));
    }
    int IndexIn(const RecordOrder& chain, TaskKey key) const
    {
        for (std::size_t i = 0; i < chain.size(); ++i)
            if (chain[i]->uid == key)
                return static_cast<int>(i);
        // As -1 is below each valid index, callers can pass the result straight to std::max and an
        // absent record changes nothing.
        return -1;
    }
    // Puts the record behind its predecessor, but also past the predecessor's successors in this
    // chain and their successors, two levels and no further. In a chain A, B, C, D linked in that
    // order, a new successor of A passes B and C and goes in before D.
    void InsertIntoChain(CTaskPosition* record, RecordOrder& chain, std::size_t predecessor, bool criticalFirst)
    {
        if (predecessor + 1 == chain.size())
            return chain.push_back(record);
        // m is the furthest index the record has to stay behind, or -1 if none was found.
        int m = -1;
        // In this mode the record also goes behind the last critical record of the chain.
        if (criticalFirst)
            for (std::size_t i = 0; i < chain.size(); ++i)
                if (chain[i]->critical || i == predecessor)
                    m = static_cast<int>(i);
        std::vector<int> successors, further;
        m_records.GetLinksFromTask(chain[predecessor]->uid, successors);
        for (const int link : successors) {
            const int i = IndexIn(chain, End(link, false));
            if (i < 0)
                continue;
            m = std::max(m, i);
            further.clear();
            m_records.GetLinksFromTask(chain[static_cast<std::size_t>(i)]->uid, further);
            for (const int next : further)
                m = std::max(m, IndexIn(chain, End(next, false)));
        }
        // The successors found may all stand before the predecessor, or there may be none. The
        // predecessor's own position is then the limit, so the record never goes in front of it.
        // The cast comes after the comparison, as m can be negative.
        const std::size_t after = m >= static_cast<int>(predecessor) ? static_cast<std::size_t>(m) : predecessor;
        chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(after) + 1, record);
    }
    // Opens a chain when no predecessor is in one, extends the chain when one is, and otherwise
    // merges all the chains concerned into one. The references are passed by value because they
    // are sorted here.
    void Place(CTaskPosition* t, std::vector<std::pair<std::size_t, std::size_t>> refs, const std::vector<int>& links)
    {
        if (refs.empty())
            return m_chains.push_back({t});
        if (refs.size() == 1)
            return InsertIntoChain(t, m_chains[refs[0].first], refs[0].second, m_criticalFirst);
        if (m_criticalFirst) {
            // The chain with the most critical records absorbs the others. On equal counts the
            // lower chain index wins.
            std::stable_sort(refs.begin(), refs.end(), [&](const auto& a, const auto& b) {
                const int ca = Critical(m_chains[a.first]), cb = Critical(m_chains[b.first]);
                return ca != cb ? ca > cb : a.first < b.first;
            });
            // The pointer stays valid because no chain is added to or erased from m_chains until
            // the record has been inserted.
            RecordOrder* target = &m_chains[refs[0].first];
            std::vector<std::size_t> dead;
            for (std::size_t i = 1; i < refs.size(); ++i) {
                RecordOrder other = m_chains[refs[i].first];
                std::size_t k = 0;
                for (; k < other.size() && other[k]->critical; ++k) {
                    // The leading critical records of the other chain go before the first plain
                    // record of the target, and its rest goes to the end. With c for critical, c1
                    // p1 and c2 p2 become c1 c2 p1 p2. The place is searched afresh each time,
                    // since an insertion invalidates the iterator.
                    auto before = std::find_if(target->begin(), target->end(), [](const CTaskPosition* r) { return !r->critical; });
                    target->insert(before, other[k]);
                }
                target->insert(target->end(), other.begin() + static_cast<std::ptrdiff_t>(k), other.end());
                dead.push_back(refs[i].first);
            }
            // Merging has shifted positions, so those stored in refs no longer hold. The last
            // predecessor is looked up again, and one is sure to be found, because the merged
            // chains contained it.
            int n = -1;
            for (const int link : links)
                n = std::max(n, IndexIn(*target, End(link, true)));
            InsertIntoChain(t, *target, static_cast<std::size_t>(n), true);
            // Erases from the highest index down, so that the indexes still to come stay right.
            std::sort(dead.rbegin(), dead.rend());
            for (const std::size_t c : dead)
                m_chains.erase(m_chains.begin() + static_cast<std::ptrdiff_t>(c));
            return;
        }
        // The record joins the highest-numbered chain before the chains are merged, while the
        // stored position still holds. Chains A and B with a common successor T first become A and
        // B, T, and then the single chain A, B, T.
        std::sort(refs.begin(), refs.end());
        InsertIntoChain(t, m_chains[refs.back().first], refs.back().second, false);
        RecordOrder& lowest = m_chains[refs.front().first];
        for (std::size_t i = 1; i < refs.size(); ++i)
            lowest.insert(lowest.end(), m_chains[refs[i].first].begin(), m_chains[refs[i].first].end());
        // Runs from the last reference down to the second, so erasing one chain does not shift the
        // indexes left. The first chain now holds everything and stays.
        for (std::size_t i = refs.size(); i-- > 1;)
            m_chains.erase(m_chains.begin() + static_cast<std::ptrdiff_t>(refs[i].first));
    }

    const CProjectRecords& m_records;
    bool m_criticalFirst;
    std::vector<RecordOrder> m_chains;
};

} // namespace

// Builds the chains of the fixture's plan both ways and compares the orders.
class NetworkChainsTest : public NetworkLayoutTest
{
protected:
    void ExpectChainsMatchThePlainSweeps()
    {
        // Owns the records. The orders below hold plain pointers into it, so it has to live until
        // they have been compared.
        PositionList owned;
        MakeLayoutRecords(m_style, Document(), owned);
        RecordOrder records;
        for (auto& record : owned)
            records.push_back(record.get());
        SPartition partition;
        PartitionLayoutRecords(m_style, Context(), records, partition, true);
        // Arrangement 1 is the one that puts critical records first.
        CChainsByWalking walk(*m_records, m_style.m_arrangement == 1);
        const RecordOrder expected = walk.Run(partition.linked, partition.unlinked);
        RecordOrder positions;
        BuildChains(m_style, positions, partition.linked, partition.unlinked, Document());
        // Turns records into task numbers, so that a mismatch prints as two readable lists and not
        // as pointers.
        const auto tasks = [&](const RecordOrder& order) {
            std::vector<int> numbers;
            for (const CTaskPosition* record : order)
                numbers.push_back(m_records->FindTaskIndexByUid(record->uid));
            return numbers;
        };
        // Lists the links as predecessor>successor, by task key, so that a failing plan can be
        // rebuilt from the message.
        std::string links;
        for (int i = 0; i < m_records->Links().Count(); ++i) {
            TaskKey p = 0, s = 0;
            int type = 0;
            PackedDuration lag = 0;
            m_records->GetLink(i, p, s, type, lag);
            links += std::to_string(p) + ">" + std::to_string(s) + " ";
        }
        // A failed ASSERT leaves this method but not the caller's loop, so the remaining seeds
        // still run.
        ASSERT_EQ(tasks(positions), tasks(expected)) << links << " arrangement " << m_style.m_arrangement;
    }
};

TEST_F(NetworkChainsTest, ChainsMatchThePlainSweepsOnGeneratedPlans)
{
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        // Between 3 and 42 tasks.
        const int count = 3 + static_cast<int>(random() % 40);
        Tasks(count);
        for (int task = 1; task <= count; ++task) {
            const int start = static_cast<int>(random() % 6); // many equal dates
            Dates(task, start, start + 1 + static_cast<int>(random() % 3));
            if (random() % 3 == 0)
                Critical(task);
        }
        // Up to 2 * count - 1 attempts. Some are dropped below, and the same pair may be linked
        // more than once.
        const int links = static_cast<int>(random() % (2 * count));
        for (int k = 0; k < links; ++k) {
            const int a = 1 + static_cast<int>(random() % count), b = 1 + static_cast<int>(random() % count);
            // Self links are dropped. A link back to a lower-numbered task is kept one time in
            // eight, which lets cycles arise and tests the records left over at the end.
            if (a != b && (a < b || random() % 8 == 0))
                Link(a, b, static_cast<int>(random() % 4));
        }
        m_style.m_arrangement = static_cast<int>(random() % 2);
        ExpectChainsMatchThePlainSweeps();
    }
}

// A long trunk placed first, then branches that fork from its early records and carry later
// dates: each branch record goes between its predecessor and the same trunk record, hundreds
// of times in one gap, so the chain's labels run out and are spread again many times.
TEST_F(NetworkChainsTest, ChainsMatchThePlainSweepsWhenBranchesFillOneGap)
{
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        const int trunk = 40 + static_cast<int>(random() % 60);
        const int branches = 1 + static_cast<int>(random() % 3);
        const int branchLength = 60 + static_cast<int>(random() % 120);
        // At most 99 + 3 * 179 = 636 tasks: the trunk is 40 to 99 long, and each of the one to
        // three branches 60 to 179.
        const int count = trunk + branches * branchLength;
        Tasks(count);
        for (int task = 1; task <= trunk; ++task) {
            Dates(task, task, task + 1);
            if (task > 1)
                Link(task - 1, task);
        }
        int task = trunk;
        for (int branch = 0; branch < branches; ++branch) {
            // Each branch forks from one of the first three trunk tasks, so different branches may
            // share a root.
            const int root = 1 + static_cast<int>(random() % 3);
            for (int k = 0; k < branchLength; ++k) {
                ++task;
                // The divisor is drawn for each task, so dates do not simply rise along a branch:
                // for k = 6 the offset is 6, 3 or 2. All of them are later than the trunk's last
                // start.
                const int start = trunk + 1 + k / (1 + static_cast<int>(random() % 3)); // ties too
                Dates(task, start, start + 1);
                Link(k == 0 ? root : task - 1, task);
            }
        }
        for (int other = 1; other <= count; ++other)
            if (random() % 4 == 0)
                Critical(other);
        const int extra = static_cast<int>(random() % 8);
        for (int k = 0; k < extra; ++k) {
            // Extra links run only from a lower to a higher task number, as those of trunk and
            // branches do, so this plan has no cycles.
            const int a = 1 + static_cast<int>(random() % count), b = 1 + static_cast<int>(random() % count);
            if (a < b)
                Link(a, b);
        }
        // Alternates by seed, so each arrangement gets six of the twelve plans.
        m_style.m_arrangement = seed % 2;
        ExpectChainsMatchThePlainSweeps();
    }
}
