// What every store promises, run against the in-memory and the SQLite one.
// Reopen() starts a new store on the same data (a no-op in memory), so the
// same checks also cover what survives on disk.
#include "engine/store/MemoryPrefs.h"
#include "engine/store/SqlitePrefs.h"
#include "platform/Log.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tw {
namespace {

// The store lives as long as the backend, so Reopen() has nothing to do and the values stay in
// place.
struct MemoryBackend {
    MemoryPrefs store;
    Prefs& prefs() { return store; }
    void Reopen() {}
};

// dir is declared before store because store's initializer uses its path, and so the folder also
// outlives the store on destruction.
struct SqliteBackend {
    test::TempDir dir;
    std::unique_ptr<SqlitePrefs> store = SqlitePrefs::Open(dir.path());
    Prefs& prefs() { return *store; }
    void Reopen() {
        // The old store is closed before the new one opens the same folder. References taken from
        // prefs() earlier dangle after this, so the tests fetch a new one after each Reopen().
        store.reset();
        store = SqlitePrefs::Open(dir.path());
        ASSERT_NE(store, nullptr);
    }
};

// Each test below is built once per backend. The base class depends on the template parameter,
// which is why the test bodies must write this-> to reach its members.
template <typename Backend>
class PrefsContract : public ::testing::Test {
protected:
    Backend backend;
    Prefs& prefs() { return backend.prefs(); }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsContract, Backends);

// Comparing bits tells -0.0f from 0.0f and lets a NaN match itself, neither of which == does.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TYPED_TEST(PrefsContract, AbsentKeysReadAsTheReadersDefault) {
    EXPECT_EQ(this->prefs().GetInt("Missing", 7), 7);
    EXPECT_EQ(this->prefs().GetFloat("Missing", 0.5f), 0.5f);
    EXPECT_EQ(this->prefs().GetString("Missing", "dflt"), "dflt");
    EXPECT_TRUE(this->prefs().All().empty());
}

TYPED_TEST(PrefsContract, ValuesReadBackExactly) {
    // The explicit length of 3 keeps the zero byte and the "b"; without it the string would end
    // after "a".
    const std::string nul("a\0b", 3);
    // A quiet NaN with extra low bits set, so a store that swaps in a standard NaN fails the bit
    // comparison.
    const float nan = std::bit_cast<float>(std::uint32_t{0x7fc00123});
    Prefs& p = this->prefs();
    ASSERT_TRUE(p.SetInt("IntMax", std::numeric_limits<std::int32_t>::max()));
    ASSERT_TRUE(p.SetInt("IntMin", std::numeric_limits<std::int32_t>::min()));
    ASSERT_TRUE(p.SetFloat("Third", 1.0f / 3.0f));
    ASSERT_TRUE(p.SetFloat("NegZero", -0.0f));
    ASSERT_TRUE(p.SetFloat("Tiny", std::numeric_limits<float>::denorm_min()));
    ASSERT_TRUE(p.SetFloat("Inf", -std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(p.SetFloat("NaN", nan));
    ASSERT_TRUE(p.SetString("Empty", ""));
    ASSERT_TRUE(p.SetString("Nul", nul));
    ASSERT_TRUE(p.SetString("Unicode", "Tarnwick \xE2\x80\x94 \xF0\x9F\x8E\xAF"));
    ASSERT_TRUE(p.SetInt("", 5));  // an empty key is still a key
    this->backend.Reopen();

    Prefs& q = this->prefs();
    EXPECT_EQ(q.GetInt("IntMax", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(q.GetInt("IntMin", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Bits(q.GetFloat("Third", 0.0f)), Bits(1.0f / 3.0f));
    EXPECT_EQ(Bits(q.GetFloat("NegZero", 1.0f)), Bits(-0.0f));
    EXPECT_EQ(Bits(q.GetFloat("Tiny", 0.0f)), Bits(std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(q.GetFloat("Inf", 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Bits(q.GetFloat("NaN", 0.0f)), Bits(nan));
    // A stored empty text is not an absent key, so the reader's default must not come back.
    EXPECT_EQ(q.GetString("Empty", "dflt"), "");
    EXPECT_EQ(q.GetString("Nul", ""), nul);
    EXPECT_EQ(q.GetString("Unicode", ""), "Tarnwick \xE2\x80\x94 \xF0\x9F\x8E\xAF");
    EXPECT_EQ(q.GetInt("", 0), 5);
}

// Reads never convert between kinds: the int 3 is not returned as 3.0f or "3". The defaults differ
// from the stored values, so a conversion would show.
TYPED_TEST(PrefsContract, AValueOfAnotherKindReadsAsTheDefault) {
    Prefs& p = this->prefs();
    ASSERT_TRUE(p.SetInt("I", 3));
    ASSERT_TRUE(p.SetFloat("F", 2.5f));
    ASSERT_TRUE(p.SetString("T", "12"));
    this->backend.Reopen();

    Prefs& q = this->prefs();
    EXPECT_EQ(q.GetFloat("I", -1.0f), -1.0f);
    EXPECT_EQ(q.GetString("I", "d"), "d");
    EXPECT_EQ(q.GetInt("F", -1), -1);
    EXPECT_EQ(q.GetString("F", "d"), "d");
    EXPECT_EQ(q.GetInt("T", -1), -1);  // "12" is text, not a number
    EXPECT_EQ(q.GetFloat("T", -1.0f), -1.0f);
}

TYPED_TEST(PrefsContract, AWriteReplacesValueAndKind) {
    Prefs& p = this->prefs();
    ASSERT_TRUE(p.SetInt("Key", 1));
    ASSERT_TRUE(p.SetInt("Key", 2));
    EXPECT_EQ(p.GetInt("Key", 0), 2);
    ASSERT_TRUE(p.SetFloat("Key", 0.25f));
    this->backend.Reopen();

    EXPECT_EQ(this->prefs().GetInt("Key", -1), -1);
    EXPECT_EQ(this->prefs().GetFloat("Key", 0.0f), 0.25f);
    // A key has one entry whatever its kind. The float took the int's place, so one entry is left
    // and not two.
    ASSERT_EQ(this->prefs().All().size(), 1u);
}

// The order is by character code, with digits before capitals and capitals before small letters:
// "0" is 0x30, "S" 0x53, "a" 0x61 and "b" 0x62. The keys are written in another order, so
// insertion order would fail.
TYPED_TEST(PrefsContract, AllListsEveryEntrySortedByKey) {
    Prefs& p = this->prefs();
    ASSERT_TRUE(p.SetInt("b", 2));
    ASSERT_TRUE(p.SetString("a", "x"));
    ASSERT_TRUE(p.SetFloat("SM0StoryLevelStars1", 1.5f));
    ASSERT_TRUE(p.SetInt("0LastLevelIndex", 4));
    this->backend.Reopen();

    const std::vector<PrefEntry> all = this->prefs().All();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].key, "0LastLevelIndex");
    EXPECT_EQ(all[0].kind, PrefKind::Int);
    EXPECT_EQ(all[0].intValue, 4);
    EXPECT_EQ(all[1].key, "SM0StoryLevelStars1");
    EXPECT_EQ(all[1].kind, PrefKind::Float);
    EXPECT_EQ(all[1].floatValue, 1.5f);
    EXPECT_EQ(all[2].key, "a");
    EXPECT_EQ(all[2].kind, PrefKind::Text);
    EXPECT_EQ(all[2].textValue, "x");
    EXPECT_EQ(all[3].key, "b");
}

TYPED_TEST(PrefsContract, SetAllWritesEveryEntryAndTheLastOfAKeyWins) {
    Prefs& p = this->prefs();
    ASSERT_TRUE(p.SetInt("Cash", 1));
    // Sens appears twice with different kinds. The int 3 comes last and wins, so the float read
    // falls back to its default, and the three keys left are Cash, Name and Sens.
    ASSERT_TRUE(p.SetAll({PrefEntry::Int("Cash", 500), PrefEntry::Float("Sens", 0.5f),
                          PrefEntry::Text("Name", "Ann"), PrefEntry::Int("Sens", 3)}));
    EXPECT_EQ(p.GetInt("Sens", 0), 3);
    this->backend.Reopen();

    Prefs& q = this->prefs();
    EXPECT_EQ(q.GetInt("Cash", 0), 500);
    EXPECT_EQ(q.GetString("Name", ""), "Ann");
    EXPECT_EQ(q.GetInt("Sens", 0), 3);
    EXPECT_EQ(q.GetFloat("Sens", -1.0f), -1.0f);
    EXPECT_EQ(q.All().size(), 3u);
    EXPECT_TRUE(q.SetAll({}));
}

// Reads inside a batch see its writes; the outermost end keeps them all,
// the later write of a key winning (its kind too).
TYPED_TEST(PrefsContract, ABatchIsReadAtOnceAndKeptWhenItEnds) {
    Prefs& p = this->prefs();
    ASSERT_TRUE(p.SetInt("Cash", 1));
    {
        PrefsBatch outer(p);
        ASSERT_TRUE(p.SetInt("Cash", 2));
        EXPECT_EQ(p.GetInt("Cash", 0), 2);
        {
            // Batches nest. When the inner one ends the outer is still open, and Medal must be
            // readable at once.
            PrefsBatch inner(p);
            ASSERT_TRUE(p.SetAll({PrefEntry::Int("Medal", 5), PrefEntry::Text("Name", "Ann")}));
        }
        EXPECT_EQ(p.GetInt("Medal", 0), 5);
        ASSERT_TRUE(p.SetFloat("Cash", 0.5f));
        // Cash has just become a float inside the batch, so the int read already gives the
        // default.
        EXPECT_EQ(p.GetInt("Cash", -1), -1);
    }
    this->backend.Reopen();

    Prefs& q = this->prefs();
    EXPECT_EQ(q.GetFloat("Cash", 0.0f), 0.5f);
    EXPECT_EQ(q.GetInt("Medal", 0), 5);
    EXPECT_EQ(q.GetString("Name", ""), "Ann");
    EXPECT_EQ(q.All().size(), 3u);
    q.BeginBatch();
    EXPECT_TRUE(q.EndBatch());  // an empty batch commits nothing, and fine
    EXPECT_EQ(q.All().size(), 3u);
}

TEST(MemoryPrefs, FailingWritesChangeNothingAndLogTheKey) {
    MemoryPrefs prefs;
    ASSERT_TRUE(prefs.SetInt("Cash", 10));
    prefs.SetFailWrites(true);
    LogCapture log;
    EXPECT_FALSE(prefs.SetInt("Cash", 20));
    EXPECT_FALSE(prefs.SetString("Name", "x"));
    // A refused set changes none of its keys and logs one error, not one per entry. With the two
    // single writes before it that makes the three errors counted below.
    EXPECT_FALSE(prefs.SetAll({PrefEntry::Int("Cash", 30), PrefEntry::Int("Medal", 1)}));
    EXPECT_EQ(prefs.GetInt("Cash", 0), 10);
    EXPECT_EQ(prefs.GetString("Name", "none"), "none");
    EXPECT_EQ(prefs.All().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("'Cash'"));
    prefs.SetFailWrites(false);
    EXPECT_TRUE(prefs.SetInt("Cash", 30));
    EXPECT_EQ(prefs.GetInt("Cash", 0), 30);
}

// The commit watcher sees each change once, a batch as one, and a batch
// whose commit fails leaves the values it replaced.
TEST(MemoryPrefs, CommitsAreWatchedAndAFailedBatchPutsBackWhatItReplaced) {
    MemoryPrefs prefs;
    std::vector<std::vector<std::string>> commits;
    // Each call of the watcher adds one list of "key=value" texts, so the outer size counts
    // commits and each inner list shows what one commit held.
    prefs.WatchCommits([&](const std::vector<PrefEntry>& entries) {
        commits.emplace_back();
        for (const PrefEntry& e : entries) commits.back().push_back(e.key + "=" + FormatPrefValue(e));
    });
    ASSERT_TRUE(prefs.SetInt("Cash", 10));
    {
        PrefsBatch batch(prefs);
        prefs.SetInt("Cash", 20);
        prefs.SetInt("Star", 3);
        // Only the first SetInt has been reported so far; the two writes in the open batch wait
        // for its end.
        EXPECT_EQ(commits.size(), 1u);
    }
    EXPECT_EQ(commits, (std::vector<std::vector<std::string>>{{"Cash=10"}, {"Cash=20", "Star=3"}}));

    prefs.SetFailWrites(true);
    LogCapture log;
    // The batch is opened and ended by hand here, because the test needs the result of EndBatch().
    prefs.BeginBatch();
    // Inside a batch a write succeeds even though the store refuses writes, since the refusal
    // comes only at the commit. Code that batches its writes must look at EndBatch() to learn of a
    // failure.
    EXPECT_TRUE(prefs.SetInt("Cash", 30));
    EXPECT_TRUE(prefs.SetString("Name", "x"));
    EXPECT_EQ(prefs.GetInt("Cash", 0), 30);
    EXPECT_FALSE(prefs.EndBatch());
    // Cash goes back to 20, the value from before the batch, and not to the first 10. Name did not
    // exist before, so it is gone again.
    EXPECT_EQ(prefs.GetInt("Cash", 0), 20);
    EXPECT_EQ(prefs.GetString("Name", "none"), "none");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The failed batch is not reported, so the count stays at the two earlier commits.
    EXPECT_EQ(commits.size(), 2u);
}

}  // namespace
}  // namespace tw
