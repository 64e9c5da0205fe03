// Typing the song's file name and the current instrument's description, through whole
// updates with scripted clicks and typed characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/NameEntry.h"
#include "platform/Input.h"
#include "platform/recording/Recording.h"
#include "tests/support/AppHarness.h"

namespace {

using recording::Op;

// These points lie inside the file-name field and the description field respectively.
void ClickFileNameField() { harness::Click(100, 450); }
void ClickDescriptionField() { harness::Click(500, 130); }

// Reads the description of whichever instrument is current now.
Text Description() { return instrumentDescriptions[currentInstrument]; }

class NameEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartApp();
    harness::Update();  // the spinners bring instrument 1 into range
  }

  void StartFileName() {
    ClickFileNameField();
    harness::Update();
    ASSERT_EQ(editingFileName, 1);
  }
  void StartDescription() {
    ClickDescriptionField();
    harness::Update();
    ASSERT_EQ(editingInstrumentDescription, 1);
  }
  // Sends one character and then runs a whole update, so each character gets its own update.
  static void TypeOne(int32_t code) {
    harness::Type(code);
    harness::Update();
  }
};

TEST_F(NameEntryTest, ThreeCharactersOfOneUpdateGoToFileNameDescriptionAndNoteColumn) {
  StartFileName();
  StartDescription();
  cursorColumn = 1;
  const Text notesBefore = noteColumn[1];

  // In one update the file name takes the first character, the description the second, the note
  // column the third, and the fourth is lost.
  harness::TypeText(u"abcd");
  harness::Update();

  EXPECT_EQ(songFileName, Text(u"a"));
  EXPECT_EQ(Description(), Text(u"b"));
  // The note column takes the third, in Standby: heard, remembered, not written.
  EXPECT_EQ(lastNoteKey, Text(u"c"));
  // The same Identity means the column object was left untouched.
  EXPECT_EQ(noteColumn[1].Identity(), notesBefore.Identity());
  EXPECT_EQ(cursorRow, 1);
  // The fourth is lost with the end of the update.
  harness::Update();
  EXPECT_EQ(songFileName, Text(u"a"));
  EXPECT_EQ(Description(), Text(u"b"));
}

TEST_F(NameEntryTest, FileNameTakesOnlyAlphabetCharacters) {
  struct Case {
    int32_t code;
    bool accepted;
  };
  // Uppercase letters, the backslash, the colon, some accented letters, the control codes 8, 13
  // and 127, and special keys are all refused.
  const std::vector<Case> cases = {
      {u'a', true},   {u'z', true},  {u' ', true},  {u'0', true},  {u'9', true},   {u'!', true},
      {u'-', true},   {u'.', true},  {u'_', true},  {u'(', true},  {u')', true},   {u'&', true},
      {u'+', true},   {u'[', true},  {u']', true},  {u'/', true},  {0xFC, true},   {0xE4, true},
      {0xF6, true},   {u'A', false}, {u'Z', false}, {u'\\', false}, {u':', false}, {0xDC, false},
      {0xE9, false},  {u'#', false}, {u'~', false}, {8, false},    {13, false},    {127, false},
      {kSpecialCharBase + KEY_PAGEUP, false},
  };
  StartFileName();
  for (const Case& c : cases) {
    songFileName = Text(u"song");
    TypeOne(c.code);
    const Text expected = c.accepted ? TextConcat(Text(u"song"), TextFromCodeUnit(c.code)) : Text(u"song");
    EXPECT_EQ(songFileName, expected) << "code " << c.code;
  }
}

TEST_F(NameEntryTest, IsNameCharComparesWholeDecimalTexts) {
  // IsNameChar takes a code as decimal text and returns "1" or empty text. The whole text must
  // match, so "0097" and "97 " fail where "97" passes.
  EXPECT_EQ(IsNameChar(Text(u"252")), Text(u"1"));
  EXPECT_EQ(IsNameChar(Text(u"48")), Text(u"1"));
  EXPECT_EQ(IsNameChar(Text(u"97")), Text(u"1"));
  EXPECT_EQ(IsNameChar(Text(u"65")), Text());
  EXPECT_EQ(IsNameChar(Text(u"0097")), Text());
  EXPECT_EQ(IsNameChar(Text(u"97 ")), Text());
  EXPECT_EQ(IsNameChar(Text()), Text());
  // Exactly these characters, and none of the codes around them.
  const std::u16string alphabet = u"\u00fc\u00e4\u00f6 abcdefghijklmnopqrstuvwxyz!-._()&+[]/1234567890";
  // All codes from 0 to 1023 are checked against the listed alphabet, so no neighbouring code
  // slips through.
  for (int32_t code = 0; code < 1024; ++code) {
    const bool listed = alphabet.find(static_cast<char16_t>(code)) != std::u16string::npos;
    EXPECT_EQ(IsNameChar(TextFromInt(code)).Empty(), !listed) << "code " << code;
  }
}

TEST_F(NameEntryTest, AClickStartsAFieldOnlyInsideItsArea) {
  struct Case {
    bool fileName;
    float x, y;
    bool starts;
  };
  // The file-name field lies in 0 < x < 380, 443 < y < 457; the description field in
  // 396 < x < 776, 122 < y < 136.
  const std::vector<Case> cases = {
      {true, 1, 444, true},    {true, 379, 456, true},   {true, 0, 450, false},   {true, 100, 457, false},
      {false, 397, 123, true}, {false, 775, 135, true},  {false, 396, 130, false}, {false, 500, 122, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    // The app is restarted for each case, so a field opened by an earlier click does not carry
    // over.
    SetUp();
    harness::Click(c.x, c.y);
    harness::Update();
    EXPECT_EQ(c.fileName ? editingFileName : editingInstrumentDescription, c.starts ? 1 : 0);
  }
}

TEST_F(NameEntryTest, FieldsStopAtTheirLimits) {
  StartFileName();
  // A name of 31 characters takes one more, reaching 32, then refuses the next.
  songFileName = TextRepeat(u'a', 31);
  TypeOne(u'b');
  EXPECT_EQ(songFileName.Length(), 32);
  TypeOne(u'c');
  EXPECT_EQ(songFileName, TextConcat(TextRepeat(u'a', 31), Text(u"b")));

  StartDescription();
  ASSERT_EQ(editingFileName, 1);
  harness::Press(KEY_ENTER);  // ends the file name, and fills the empty description
  harness::Update();
  StartDescription();
  // The description likewise takes one character at DescriptionLength − 1, and none after that.
  instrumentDescriptions[currentInstrument] = TextRepeat(u'd', DescriptionLength - 1);
  TypeOne(u'e');
  EXPECT_EQ(Description(), TextConcat(TextRepeat(u'd', DescriptionLength - 1), Text(u"e")));
  TypeOne(u'f');
  EXPECT_EQ(Description().Length(), DescriptionLength);
  EXPECT_EQ(Description().At(DescriptionLength - 1), u'e');
}

TEST_F(NameEntryTest, LoadedFileNameLongerThanTheLimitIsKeptButCanBeShortened) {
  const Text loaded = TextRepeat(u'x', 40);
  songFileName = loaded;
  StartFileName();
  TypeOne(u'y');
  // A 40-character name is over the limit, so typing adds nothing. Backspace still removes one
  // character, leaving 39.
  EXPECT_EQ(songFileName, loaded);
  harness::Press(KEY_BACKSPACE);
  harness::Update();
  EXPECT_EQ(songFileName, TextRepeat(u'x', 39));
}

TEST_F(NameEntryTest, EnterFillsTheDescriptionToItsFullWidth) {
  struct Case {
    const char16_t* typed;
    const char16_t* expected;
  };
  // Enter pads with spaces to 21 units in these cases. A description already 21 letters long is
  // left as it is.
  const std::vector<Case> cases = {
      {u"piano", u"piano                "},
      {u"", u"                     "},
      {u"abcdefghijklmnopqrstu", u"abcdefghijklmnopqrstu"},
  };
  for (const Case& c : cases) {
    StartDescription();
    instrumentDescriptions[currentInstrument] = Text(c.typed);
    harness::Press(KEY_ENTER);
    harness::Update();
    EXPECT_EQ(Description(), Text(c.expected)) << "typed \"" << Text(c.typed).ToUtf8() << "\"";
    EXPECT_EQ(editingInstrumentDescription, 0);
  }
}

TEST_F(NameEntryTest, EnterAndBackspaceTogetherEndTheDescriptionEmpty) {
  StartDescription();
  instrumentDescriptions[currentInstrument] = Text(u"bass");
  harness::Press(KEY_ENTER);
  harness::Press(KEY_BACKSPACE);
  harness::Update();
  // With Backspace in the same update, the description ends empty and is not padded.
  EXPECT_EQ(Description(), Text());
  EXPECT_EQ(editingInstrumentDescription, 0);
}

TEST_F(NameEntryTest, BackspaceAndDeleteShortenTheNameAndEmptyTheDescription) {
  // On the name, the key removes one character. On the description, it empties the whole text.
  // Neither key closes its field.
  for (const int32_t key : {KEY_BACKSPACE, KEY_DELETE}) {
    StartFileName();
    StartDescription();
    songFileName = Text(u"tune");
    instrumentDescriptions[currentInstrument] = Text(u"lead");
    harness::Press(key);
    harness::Update();
    EXPECT_EQ(songFileName, Text(u"tun")) << "key " << key;
    EXPECT_EQ(Description(), Text()) << "key " << key;
    // Both stay open; an empty name stays empty.
    songFileName = Text();
    harness::Press(key);
    harness::Update();
    EXPECT_EQ(songFileName, Text());
    EXPECT_EQ(editingFileName, 1);
    EXPECT_EQ(editingInstrumentDescription, 1);
    // The characters typed in the same update go in first and the key then takes them away.
    songFileName = Text(u"tune");
    instrumentDescriptions[currentInstrument] = Text(u"lead");
    // "x" goes to the name and "y" to the description before the key acts. The name goes from
    // "tunex" back to "tune", and the description from "leady" to empty.
    harness::TypeText(u"xy");
    harness::Press(key);
    harness::Update();
    EXPECT_EQ(songFileName, Text(u"tune")) << "key " << key;
    EXPECT_EQ(Description(), Text()) << "key " << key;
  }
}

TEST_F(NameEntryTest, OneEnterEndsBothFields) {
  StartFileName();
  StartDescription();
  harness::Press(KEY_ENTER);
  harness::Update();
  EXPECT_EQ(editingFileName, 0);
  EXPECT_EQ(editingInstrumentDescription, 0);
  // Once the name field is closed, a typed character does not reach the name.
  TypeOne(u'q');
  EXPECT_EQ(songFileName, Text());
}

TEST_F(NameEntryTest, EveryClickIntoTheDescriptionEmptiesIt) {
  StartDescription();
  TypeOne(u'o');
  TypeOne(u'k');
  EXPECT_EQ(Description(), Text(u"ok"));
  // A second click into the open field empties its text again.
  ClickDescriptionField();
  harness::Update();
  EXPECT_EQ(Description(), Text());
  EXPECT_EQ(editingInstrumentDescription, 1);
}

TEST_F(NameEntryTest, ChangingTheInstrumentMovesTheTypingToItsDescription) {
  StartDescription();
  TypeOne(u'a');
  // The click raises the current instrument from 1 to 2, and typing follows it to the new
  // description.
  harness::Click(585, 150);  // the instrument spinner's right arrow
  harness::Update();
  ASSERT_EQ(currentInstrument, 2);
  TypeOne(u'b');
  EXPECT_EQ(instrumentDescriptions[1], Text(u"a"));
  EXPECT_EQ(instrumentDescriptions[2], Text(u"b"));
}

TEST_F(NameEntryTest, TypingANameHoldsStandbyAndSilence) {
  harness::Press(KEY_SPACE);
  harness::Update();
  ASSERT_EQ(playState, Editing);
  ASSERT_EQ(statusText, Text(u"Editing..."));

  for (void (*clickField)() : {ClickDescriptionField, ClickFileNameField}) {
    // The previous pass left Standby, so SPACE is pressed again to return to Editing before the
    // next click.
    if (playState != Editing) {
      harness::Press(KEY_SPACE);
      harness::Update();
    }
    ASSERT_EQ(playState, Editing);
    recording::ClearTrace();
    clickField();
    harness::Update();
    EXPECT_EQ(playState, Standby);
    EXPECT_EQ(statusText, Text(u"Standby..."));
    std::vector<int32_t> halted;
    for (const recording::Call& call : recording::Trace()) {
      if (call.op == Op::HaltChannel) halted.push_back(call.channel);
    }
    // Clicking a field halts these channels in this order and drops the editor to Standby.
    EXPECT_EQ(halted, (std::vector<int32_t>{1, 2, 3, 4, 6, 5, 8, 7}));
    // Enter closes the field, ready for the next pass.
    harness::Press(KEY_ENTER);
    harness::Update();
  }
  ClickFileNameField();
  harness::Update();

  // A blank typed into the name presses SPACE too: it goes into the name and the state
  // and the status line stay Standby.
  harness::Press(KEY_SPACE);
  harness::Type(u' ');
  harness::Update();
  EXPECT_EQ(songFileName, Text(u" "));
  EXPECT_EQ(playState, Standby);
  EXPECT_EQ(statusText, Text(u"Standby..."));
}

}  // namespace
