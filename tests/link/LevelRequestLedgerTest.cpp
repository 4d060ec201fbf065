#include "link/LevelRequestLedger.h"

#include <cstdint>

#include <gtest/gtest.h>

/// The ledger on its own: requests are the serials the worker gives its
/// frames; a copy lives four time-outs, as on a link with three resends.
class LevelRequestLedgerTest : public ::testing::Test {
protected:
  static constexpr int kLifetime = 4;
  static constexpr std::uint64_t kPoll = 1;
  static constexpr std::uint64_t kNext = 2;

  /// A request written, then resent at the time-out that ended its wait.
  void WriteAndResend(std::uint64_t request) {
    ledger.Written(request, kLifetime);
    ledger.TimedOut();
    ledger.Written(request, kLifetime);
  }

  LevelRequestLedger ledger;
};

TEST_F(LevelRequestLedgerTest, ResendAnsweredWithinItsOwnWait_losesEveryEarlierCopyAtOnce) {
  WriteAndResend(kPoll);

  EXPECT_FALSE(ledger.CountOff(kPoll)) << "the answer is the request's own";
  EXPECT_EQ(ledger.Owed(), 0) << "the first copy's answer was the one lost";
}

TEST_F(LevelRequestLedgerTest, UnitLatePastEveryWait_isCountedOffInOrderAndItsLateAnswerAnswersNoLaterRequest) {
  WriteAndResend(kPoll);
  ledger.TimedOut();  // the resend's own wait ended unanswered too

  EXPECT_FALSE(ledger.CountOff(kPoll)) << "the first copy's late answer answers the request";
  EXPECT_EQ(ledger.Owed(), 1);
  ledger.Written(kNext, kLifetime);  // a setting-file load's level request, written whatever is owed
  EXPECT_TRUE(ledger.CountOff(kNext)) << "the resend's late answer comes first and answers nothing";
  EXPECT_FALSE(ledger.CountOff(kNext));
  EXPECT_EQ(ledger.Owed(), 0);
}

TEST_F(LevelRequestLedgerTest, CopyNeverAnswered_isLostAfterItsLifetimeInTimeOuts) {
  ledger.Written(kPoll, kLifetime);
  for (int waited = 1; waited < kLifetime; ++waited) {
    ledger.TimedOut();
    EXPECT_EQ(ledger.Owed(), 1) << waited << " time-outs";
  }
  ledger.TimedOut();
  EXPECT_EQ(ledger.Owed(), 0);
  EXPECT_FALSE(ledger.CountOff(kNext)) << "a reply nobody is owed may answer the request in flight";
}

TEST_F(LevelRequestLedgerTest, EveryCopyLivesItsOwnTimeOuts) {
  WriteAndResend(kPoll);
  ledger.TimedOut();
  ledger.TimedOut();
  ledger.TimedOut();
  EXPECT_EQ(ledger.Owed(), 1) << "the first copy's four time-outs are over, not the resend's";
  ledger.TimedOut();
  EXPECT_EQ(ledger.Owed(), 0);
}

TEST_F(LevelRequestLedgerTest, FreshCopyOfALaterRequest_doesNotTakeTheAnswerOwedForAnEarlierOne) {
  ledger.Written(kPoll, kLifetime);
  ledger.TimedOut();
  ledger.Written(kNext, kLifetime);

  EXPECT_TRUE(ledger.CountOff(kNext)) << "the unit answers in order: the poll's copy first";
  EXPECT_EQ(ledger.Owed(), 1);
  EXPECT_FALSE(ledger.CountOff(kNext));
}

TEST_F(LevelRequestLedgerTest, LaterFrameAnswered_losesTheCopiesWrittenBeforeIt) {
  WriteAndResend(kPoll);
  ledger.TimedOut();
  EXPECT_FALSE(ledger.CountOff(kPoll));
  ASSERT_EQ(ledger.Owed(), 1);

  ledger.Answered(kNext);  // a keep-alive written after the resend, answered
  EXPECT_EQ(ledger.Owed(), 0);
}
