// Enumeration lookup, action call parsing and the choice record.
#include "StoryTestSupport.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Checks the story's small building blocks without reading a book file: names turned into
// enumeration numbers, action texts split into a function and parameters, default values,
// conversion between item kinds, and the answer a choice remembers. The table tests clear the log
// before each row and then expect exactly that row's error or none. The choice tests install an
// empty book first, because a choice without its own answer looks for one in the installed book's
// currentAnswerIndex.
class ModelTest : public StoryTest {};

struct EnumCase {
  std::optional<std::string_view> text;
  // A pointer to one instance of the lookup template, which lets a single table cover several
  // enumerations.
  std::int32_t (*lookup)(std::optional<std::string_view>);
  std::int32_t expected;
  bool unknown = false;
};

// The result for an unknown name is the number of values: Fear is 7, the last emotion, so "joy"
// gives 8. Case and surrounding spaces count. A missing text is handled like an empty one and
// logged with nothing between the underscores.
TEST_F(ModelTest, GetEnumTypeFindsExactNamesAndYieldsOnePastTheEndOtherwise) {
  const EnumCase cases[] = {
      {"Joy", &GlobalEnum::GetEnumType<ActorEmotion>, 1},
      {"Fear", &GlobalEnum::GetEnumType<ActorEmotion>, 7},
      {"joy", &GlobalEnum::GetEnumType<ActorEmotion>, 8, true},
      {"TheEnd", &GlobalEnum::GetEnumType<StoryItemType>, 4},
      {"Response", &GlobalEnum::GetEnumType<StoryItemType>, 3},
      {"Narator", &GlobalEnum::GetEnumType<StoryItemType>, 0},
      {" Narator", &GlobalEnum::GetEnumType<StoryItemType>, 5, true},
      {"Other", &GlobalEnum::GetEnumType<ActorType>, 2},
      {"Narrator", &GlobalEnum::GetEnumType<ActorType>, 3, true},
      {"Promotion", &GlobalEnum::GetEnumType<ChapterStatus>, 4},
      {"Closed", &GlobalEnum::GetEnumType<ChapterStatus>, 5, true},
      {std::nullopt, &GlobalEnum::GetEnumType<ChapterStatus>, 5, true},
  };
  for (const EnumCase& c : cases) {
    sink_->Clear();
    const std::string text(c.text.value_or(""));
    EXPECT_EQ(c.lookup(c.text), c.expected) << text;
    if (c.unknown) EXPECT_EQ(OnlyError(), "GetEnumType : _" + text + "_") << text;
    else EXPECT_EQ(ErrorCount(), 0) << text;
  }
}

// An unset function differs from an empty one: the empty text leaves it unset, while "_x" gives it
// an empty name. An unset error means that nothing may be logged.
struct ActionCase {
  std::string_view text;
  std::optional<std::string> function;
  std::vector<std::string> parameters;
  std::optional<std::string> error;
};

// Empty pieces are kept: "A__b" gives the parameters "" and "b", and "Trail_" gives one empty
// parameter. A text with no underscore still sets the function but logs that it has no parameters.
TEST_F(ModelTest, SetActionSplitsAtEveryUnderscore) {
  const ActionCase cases[] = {
      {"Finished_3", "Finished", {"3"}, std::nullopt},
      {"AnalitcStoryItem_25b_0", "AnalitcStoryItem", {"25b", "0"}, std::nullopt},
      {"NextScene_40a", "NextScene", {"40a"}, std::nullopt},
      {"A__b", "A", {"", "b"}, std::nullopt},
      {"Trail_", "Trail", {""}, std::nullopt},
      {"_x", "", {"x"}, std::nullopt},
      {"ShowChoiceser", "ShowChoiceser", {}, "Action bez parametara: ShowChoiceser"},
      {"", std::nullopt, {}, "Action prazana string."},
  };
  for (const ActionCase& c : cases) {
    sink_->Clear();
    const ActionStory action(c.text);
    EXPECT_EQ(action.function, c.function) << c.text;
    EXPECT_EQ(action.listParameter, c.parameters) << c.text;
    if (c.error) EXPECT_EQ(OnlyError(), *c.error) << c.text;
    else EXPECT_EQ(ErrorCount(), 0) << c.text;
  }
}

// A second call replaces the function name but does not clear the parameters, so "a" from the
// first text comes before "b" and "c". Use a new ActionStory for a fresh list.
TEST_F(ModelTest, SetActionAgainAppendsParameters) {
  ActionStory action("Sound_a");
  action.SetAction("Other_b_c");
  EXPECT_EQ(action.function, "Other");
  EXPECT_EQ(action.listParameter, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ModelTest, NewRecordsHoldTheirDocumentedDefaults) {
  const Line line;
  EXPECT_EQ(line.actor, "me");
  EXPECT_EQ(line.emotion, ActorEmotion::Neutral);
  EXPECT_TRUE(line.textLine.empty() && line.actions.empty());
  const Answer answer;
  // The default is the word "null" as text, not an empty string.
  EXPECT_EQ(answer.tex, "null");
  EXPECT_EQ(answer.idResponse, 0);
  const ActorData me;
  const ActorData anna("Anna", "actor_3");
  EXPECT_EQ(std::tie(me.name, me.texture, me.clothes, me.hair),
            std::make_tuple("Me", "actor_0", "Default", "Straight"));
  EXPECT_EQ(std::tie(anna.name, anna.texture, anna.clothes, anna.hair),
            std::make_tuple("Anna", "actor_3", "Default", "Straight"));
  EXPECT_EQ(StoryItem().type, StoryItemType::TheEnd);
  EXPECT_EQ(Narator().type, StoryItemType::Narator);
  EXPECT_EQ(Response().type, StoryItemType::Response);
  EXPECT_EQ(StoryChapter().state, ChapterStatus::Lock);
  // -1 means that no answer is chosen; 0 would already be the first one.
  EXPECT_EQ(StoryBook().currentAnswerIndex, -1);
}

// A narration counts as a StoryLine as well as a Narator, but not as a choice or a reply.
TEST_F(ModelTest, ItemsConvertOnlyToTheirOwnKind) {
  Narator narator;
  StoryItem& item = narator;
  EXPECT_NE(item.As<StoryLine>(), nullptr);
  EXPECT_NE(item.As<Narator>(), nullptr);
  EXPECT_EQ(item.As<Choices>(), nullptr);
  EXPECT_EQ(item.As<Response>(), nullptr);
  // The type field and the real object now disagree. The conversion must give null, since treating
  // a Narator as Choices would read members it does not have.
  item.type = StoryItemType::Choices;  // mislabelled by hand: no conversion at all
  EXPECT_EQ(item.As<Choices>(), nullptr);
}

// The first query takes index 2 from the book and keeps it, so setting the book to 0 afterwards
// changes nothing. The pointers are compared by address: callers get the entries of the choice's
// own lists, not copies.
TEST_F(ModelTest, ChoiceAdoptsTheSavedAnswerOnceAndKeepsIt) {
  StoryBook& book = InstallBook({});
  auto choice = MakeChoice({{"r0"}, {"r1"}, {"r2"}}, {0, 1, 2});
  book.currentAnswerIndex = 2;
  ASSERT_EQ(choice->GetAnswerSelected(), &choice->listAnswers[2]);
  book.currentAnswerIndex = 0;
  EXPECT_EQ(choice->GetAnswerSelected(), &choice->listAnswers[2]);
  EXPECT_EQ(choice->GetAnswerIndex(), 2);
  EXPECT_EQ(choice->GetResponse(), &choice->listResponses[2]);
}

// Two answers but one reply, so answer 1 can be chosen and still lead nowhere. No answer at all
// gives null and -1, and only asking for the reply logs an error. An index of 5 taken from the
// book is refused.
TEST_F(ModelTest, ChoiceWithoutAnswerOrWithBrokenIndicesYieldsNothing) {
  StoryBook& book = InstallBook({});
  auto choice = MakeChoice({{"r0"}}, {0, 1});
  EXPECT_EQ(choice->GetAnswerSelected(), nullptr);
  EXPECT_EQ(choice->GetAnswerIndex(), -1);
  EXPECT_EQ(choice->GetResponse(), nullptr);
  EXPECT_EQ(OnlyError(), "Choices.GetResponse: no answer is chosen");

  sink_->Clear();
  book.currentAnswerIndex = 5;  // a saved index the re-read scene no longer has
  EXPECT_EQ(choice->GetAnswerSelected(), nullptr);
  EXPECT_EQ(OnlyError(), "Choices.SetAnswer: no answer 5 among 2 answers");

  sink_->Clear();
  choice->SetAnswer(1);  // its idResponse 1 names no reply
  EXPECT_EQ(choice->GetResponse(), nullptr);
  EXPECT_EQ(OnlyError(), "Choices.GetResponse: the chosen answer leads to reply 1 but the choice has 1 replies");

  // An answer that is not one of the choice's own clears the selection made just above instead of
  // keeping it.
  const Answer stranger;
  choice->SetAnswer(stranger);
  EXPECT_EQ(choice->GetAnswerIndex(), -1);
}

// The freshly installed book holds -1, so the 1 can only have come along with the moved object.
TEST_F(ModelTest, MovedChoiceKeepsItsSelection) {
  InstallBook({});
  auto choice = MakeChoice({{"r0"}, {"r1"}}, {0, 1});
  choice->SetAnswer(1);
  Choices moved = std::move(*choice);
  EXPECT_EQ(moved.GetAnswerIndex(), 1);
}

}  // namespace
}  // namespace game::testing
