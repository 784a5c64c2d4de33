#pragma once

// The generated network of the scheduler and link benchmarks and the plain forward and backward
// pass over it in integer working minutes: the machine's own reference, taken in the same run as
// the figures it is set beside.
//
// Network: durations of 1-10 days, 1.5 links per task whose predecessor lies among the 200
// tasks before, 80 % finish-to-start, a quarter with a lag of -1 to 3 days. The mixed variant
// marks one task in twenty as a summary over the ten tasks after it.

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace benchnet {

constexpr int kDay = 480;

struct SNetworkLink {
    int predecessor;   // task number, 1-based
    int successor;
    int type;          // 0 FF, 1 FS, 2 SF, 3 SS
    int lag;           // working minutes
};

struct SNetwork {
    std::vector<int> durations;      // index 0 unused
    std::vector<SNetworkLink> links; // by successor, in list order
    std::vector<int> summaries;      // task numbers that are summaries (mixed variant)
};

inline SNetwork MakeNetwork(int tasks, bool mixed)
{
    std::mt19937 random(12345);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    SNetwork net;
    net.durations.assign(static_cast<std::size_t>(tasks) + 1, 0);
    for (int i = 1; i <= tasks; ++i) {
        const bool summary = mixed && i % 20 == 1 && i + 10 <= tasks;
        net.durations[static_cast<std::size_t>(i)] = summary ? 0 : kDay * (1 + pick(10));
        if (summary)
            net.summaries.push_back(i);
    }
    const int links = tasks * 3 / 2;
    for (int l = 0; l < links; ++l) {
        const int successor = 2 + static_cast<int>(static_cast<long long>(l) * (tasks - 1) / links);
        const int predecessor = std::max(1, successor - 1 - pick(200));
        const int type = pick(100) < 80 ? 1 : (pick(3) == 0 ? 0 : (pick(2) == 0 ? 2 : 3));
        const int lag = pick(4) == 0 ? pick(5 * kDay) - kDay : 0;
        net.links.push_back({predecessor, successor, type, lag});
    }
    return net;
}

// The plain passes: tasks in number order are in link order, all arithmetic on integer working
// minutes from the project start.
struct SPlainPass {
    explicit SPlainPass(const SNetwork& net) : m_net(net)
    {
        const std::size_t n = net.durations.size();
        m_inFirst.assign(n + 1, 0);
        m_outFirst.assign(n + 1, 0);
        for (const SNetworkLink& link : net.links) {
            ++m_inFirst[static_cast<std::size_t>(link.successor) + 1];
            ++m_outFirst[static_cast<std::size_t>(link.predecessor) + 1];
        }
        for (std::size_t i = 0; i < n; ++i) {
            m_inFirst[i + 1] += m_inFirst[i];
            m_outFirst[i + 1] += m_outFirst[i];
        }
        m_in.resize(net.links.size());
        m_out.resize(net.links.size());
        std::vector<int> in(m_inFirst.begin(), m_inFirst.end() - 1), out(m_outFirst.begin(), m_outFirst.end() - 1);
        for (int l = 0; l < static_cast<int>(net.links.size()); ++l) {
            m_in[static_cast<std::size_t>(in[static_cast<std::size_t>(net.links[l].successor)]++)] = l;
            m_out[static_cast<std::size_t>(out[static_cast<std::size_t>(net.links[l].predecessor)]++)] = l;
        }
        m_es.assign(n, 0);
        m_lf.assign(n, 0);
    }

    long long Run()
    {
        const int n = static_cast<int>(m_net.durations.size());
        const auto& d = m_net.durations;
        long long finish = 0;
        for (int i = 1; i < n; ++i) {
            long long es = 0;
            for (int k = m_inFirst[static_cast<std::size_t>(i)]; k < m_inFirst[static_cast<std::size_t>(i) + 1]; ++k) {
                const SNetworkLink& link = m_net.links[static_cast<std::size_t>(m_in[static_cast<std::size_t>(k)])];
                const long long ps = m_es[static_cast<std::size_t>(link.predecessor)];
                const long long pf = ps + d[static_cast<std::size_t>(link.predecessor)];
                long long candidate = 0;
                switch (link.type) {
                case 1: candidate = pf + link.lag; break;
                case 3: candidate = ps + link.lag; break;
                case 0: candidate = pf + link.lag - d[static_cast<std::size_t>(i)]; break;
                default: candidate = ps + link.lag - d[static_cast<std::size_t>(i)]; break;
                }
                es = std::max(es, candidate);
            }
            m_es[static_cast<std::size_t>(i)] = es;
            finish = std::max(finish, es + d[static_cast<std::size_t>(i)]);
        }
        for (int i = n - 1; i >= 1; --i) {
            long long lf = finish;
            for (int k = m_outFirst[static_cast<std::size_t>(i)]; k < m_outFirst[static_cast<std::size_t>(i) + 1];
                 ++k) {
                const SNetworkLink& link = m_net.links[static_cast<std::size_t>(m_out[static_cast<std::size_t>(k)])];
                const long long sf = m_lf[static_cast<std::size_t>(link.successor)];
                const long long ss = sf - d[static_cast<std::size_t>(link.successor)];
                long long candidate = 0;
                switch (link.type) {
                case 1: candidate = ss - link.lag; break;
                case 0: candidate = sf - link.lag; break;
                case 3: candidate = ss - link.lag + d[static_cast<std::size_t>(i)]; break;
                default: candidate = sf - link.lag + d[static_cast<std::size_t>(i)]; break;
                }
                lf = std::min(lf, candidate);
            }
            m_lf[static_cast<std::size_t>(i)] = lf;
        }
        return finish;
    }

    const SNetwork& m_net;
    std::vector<int> m_inFirst, m_outFirst, m_in, m_out;
    std::vector<long long> m_es, m_lf;
};

} // namespace benchnet
