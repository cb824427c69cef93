// A photo's session on its own: the stage each event leads to from each stage, and the
// pictures it keeps until the window shows it.

#include "PhotoSession.h"

#include <gtest/gtest.h>

#include <map>

using namespace quorvex;

namespace {

using S = TPhotoStage;
using E = TPhotoEvent;

// Every stage against every event; a pair missing from a row is an event that has no place
// there and is ignored.
TEST(PhotoSession, StagesMoveOnlyAlongTheTable) {
    const std::map<S, std::map<E, S>> table = {
        {S::Reading,
         {{E::RecordRead, S::Read}, {E::CropFactorRead, S::Reading}, {E::Failed, S::Failed}}},
        {S::Read,
         {{E::CropFactorNeeded, S::WaitingForCrop},
          {E::CropFactorRead, S::Read},
          {E::Filled, S::Filled},
          {E::Failed, S::Failed}}},
        {S::WaitingForCrop, {{E::CropFactorRead, S::Read}, {E::Failed, S::Failed}}},
        {S::Filled, {{E::Shown, S::Shown}, {E::CropFactorRead, S::Filled}, {E::Failed, S::Failed}}},
        {S::Shown, {{E::CropFactorRead, S::Shown}, {E::Failed, S::Failed}}},
        {S::Failed, {}},
    };
    for (const auto& [stage, moves] : table)
        for (const E event : {E::RecordRead, E::CropFactorNeeded, E::CropFactorRead, E::Filled,
                              E::Shown, E::Failed}) {
            const auto expected = moves.find(event);
            EXPECT_EQ(StageAfter(stage, event),
                      expected == moves.end() ? std::nullopt : std::optional(expected->second))
                << "stage " << int(stage) << ", event " << int(event);
        }
}

// A photo whose camera needs the lens database: the crop factor is waited for once; a second
// one (out of turn) changes nothing, and no event moves a failed session.
TEST(PhotoSession, WaitsForTheCropFactorOnceAndKeepsTheFirst) {
    TPhotoSession session(QStringLiteral("/photos/a.jpg"));
    std::vector<S> seen;
    QObject::connect(&session, &TPhotoSession::StageChanged,
                     [&](TPhotoStage stage) { seen.push_back(stage); });
    EXPECT_TRUE(session.Advance(E::RecordRead));
    EXPECT_TRUE(session.Advance(E::CropFactorNeeded));
    EXPECT_FALSE(session.Advance(E::Filled)) << "no fill before the crop factor";
    session.CropFactorRead(1.5);
    session.CropFactorRead(2.0);
    EXPECT_EQ(session.CropFactor(), std::optional(std::optional(1.5)));
    EXPECT_TRUE(session.Advance(E::Filled));
    EXPECT_TRUE(session.Advance(E::Shown));
    EXPECT_EQ(seen, (std::vector{S::Read, S::WaitingForCrop, S::Read, S::Filled, S::Shown}));
    EXPECT_TRUE(session.Advance(E::Failed));
    EXPECT_FALSE(session.Advance(E::RecordRead));
    EXPECT_EQ(session.Stage(), S::Failed);
}

// Pictures that come before the window shows the session wait in it, in order, and are handed
// over once; after that each goes straight on. The note about an incomplete photo comes from
// the last picture only.
TEST(PhotoSession, KeepsPicturesUntilShownThenPassesThemOn) {
    TPhotoSession session(QStringLiteral("/photos/a.jpg"));
    std::vector<double> passed;
    int notes = 0;
    QObject::connect(&session, &TPhotoSession::PictureArrived,
                     [&](const QImage&, double scale) { passed.push_back(scale); });
    QObject::connect(&session, &TPhotoSession::NotesChanged, [&] { ++notes; });
    const QImage reduced(4, 3, QImage::Format_RGB32), full(16, 12, QImage::Format_RGB32);
    session.Advance(E::RecordRead);
    session.PictureRead(reduced, 0.25, 2); // a reduced picture's rows say nothing yet
    session.Advance(E::Filled);
    EXPECT_TRUE(session.PictureNotes().isEmpty());
    const auto kept = session.TakePictures();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].first.size(), reduced.size());
    EXPECT_TRUE(session.TakePictures().empty()) << "handed over once";
    session.Advance(E::Shown);
    session.PictureRead(full, 1, 9);
    EXPECT_EQ(passed, std::vector{1.0});
    EXPECT_EQ(notes, 1);
    ASSERT_EQ(session.PictureNotes().size(), 1);
    EXPECT_TRUE(session.PictureNotes()[0].contains("before row 9"));
}

// The measurements of an earlier session of the same photo move over whole, with their undo;
// an earlier session without any leaves the new one's own.
TEST(PhotoSession, TakesOverTheMeasurementsOfAnEarlierSessionOfThePhoto) {
    TPhotoSession earlier(QStringLiteral("/photos/a.jpg")), later(QStringLiteral("/photos/a.jpg"));
    earlier.Measurements().Add({QLineF(0, 0, 3, 4), TMeasureMode::Size, {}, {}});
    earlier.Measurements().Add({QLineF(0, 0, 6, 8), TMeasureMode::Distance, {}, {}});
    later.TakeMeasurements(earlier);
    ASSERT_EQ(later.Measurements().Entries().size(), 2u);
    EXPECT_TRUE(earlier.Measurements().Entries().empty());
    EXPECT_EQ(later.Measurements().Undo(), -1);
    EXPECT_EQ(later.Measurements().Entries().size(), 1u);

    TPhotoSession empty(QStringLiteral("/photos/a.jpg"));
    later.TakeMeasurements(empty);
    EXPECT_EQ(later.Measurements().Entries().size(), 1u);
}

} // namespace
