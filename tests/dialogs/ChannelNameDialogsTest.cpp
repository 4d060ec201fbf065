/*
 * Tests the single-channel name dialog and the nine-box name list over a RecordingDialogHost,
 * which keeps each name a dialog sends as a channel and byte-array pair in nameCalls. Names travel
 * as 8-byte fields padded with zero bytes. The cases check how text is cut to that length when it
 * is shown, typed, committed or sent, and how trailing blanks are dropped. They also check that
 * the list sends only the names that changed, in channel order, and that Cancel sends nothing.
 */
#include <gtest/gtest.h>

#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmChannelName.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "tests/dialogs/RecordingDialogHost.h"
#include "tests/support/EditInput.h"
#include "widgets/buttons/TRzBmpButton.h"

namespace {

using Names = std::vector<std::pair<int, QByteArray>>;

TEST(TfmChannelNameTest, SetChannel_namesTheChannel) {
  RecordingDialogHost host;
  TfmChannelName form(host);
  EXPECT_EQ(form.lbChannel->Caption(), QStringLiteral("InA : "));
  EXPECT_EQ(form.edName->MaxLength(), 8);
  // Channels 0 to 2 caption as InA to InC and 3 onward as outputs from Out1, so channel 6 is Out4
  // and 8 is Out6; the constructor's caption has a trailing space that the SetChannel captions
  // lack.
  const std::pair<int, const char*> cases[] = {{0, "InA :"}, {1, "InB :"}, {2, "InC :"}, {3, "Out1 :"}, {6, "Out4 :"},
                                               {8, "Out6 :"}};
  for (const auto& [channel, caption] : cases) {
    form.SetChannel(channel);
    EXPECT_EQ(form.NameChannel, channel);
    EXPECT_EQ(form.lbChannel->Caption(), QLatin1String(caption));
  }
}

TEST(TfmChannelNameTest, SetNameText_cutsAtEightBytesAndDropsTrailingBlanks) {
  RecordingDialogHost host;
  TfmChannelName form(host);
  // The first case drops a carriage return and the blanks round it, the second keeps an inner
  // blank, the third cuts ten letters to eight, and the fourth holds nine bytes but shows only
  // what fits whole in the first eight.
  const std::pair<QByteArray, QString> cases[] = {
      {QByteArrayLiteral("Kick  \r "), QStringLiteral("Kick")},
      {QByteArrayLiteral("Tops L  "), QStringLiteral("Tops L")},
      {QByteArrayLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGH")},
      {QByteArray::fromHex("41d2bbb6fec8fdcbc4"), QString::fromUtf8("A一二三")},
  };
  for (const auto& [name, shown] : cases) {
    form.SetNameText(name);
    // The hex of the input names the failing case.
    EXPECT_EQ(form.edName->Text(), shown) << name.toHex().toStdString();
  }
}

TEST(TfmChannelNameTest, OK_sendsTheNameAsTheUnitHoldsItEvenWhenUnchanged) {
  RecordingDialogHost host;
  TfmChannelName form(host);
  // Each text is sent as the 8-byte field the unit holds: a short name padded with zero bytes, an
  // empty one all zeros, a long one cut at whole characters and then padded, and a character
  // outside the code page sent as a question mark.
  const std::pair<QString, QByteArray> cases[] = {
      {QStringLiteral("Kick"), QByteArray::fromHex("4b69636b00000000")},
      {QString(), QByteArray(8, '\0')},
      {QString::fromUtf8("A一二三四"), QByteArray::fromHex("41d2bbb6fec8fd00")},
      {QString::fromUtf8("Aกb"), QByteArrayLiteral("A?b\0\0\0\0\0")},
  };
  // After OK the box shows the name as it was sent, read back: the cut name, or a question mark
  // where the character was refused.
  const QString shown[] = {QStringLiteral("Kick"), QString(), QString::fromUtf8("A一二三"), QStringLiteral("A?b")};
  form.SetChannel(5);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    form.edName->SetText(cases[i].first);
    // Every click adds exactly one call, so the size check also catches a skipped or doubled send.
    form.btnOK->Click();
    EXPECT_EQ(form.edName->Text(), shown[i]);
    ASSERT_EQ(host.nameCalls.size(), i + 1);
    EXPECT_EQ(host.nameCalls.back(), std::make_pair(5, cases[i].second));
  }
  // Cancel adds no call.
  form.bnCancel->Click();
  EXPECT_EQ(host.nameCalls.size(), std::size(cases));
}

/// "左声道主扬声器" is 7 characters and 14 bytes of GBK: the boxes take the
/// first four, the 8 bytes the unit keeps.
const QString kLongChineseName = QString::fromUtf8("左声道主扬声器");
const QByteArray kKeptChineseName = QByteArray::fromHex("d7f3c9f9b5c0d6f7");

TEST(TfmChannelNameTest, TypingStopsAtTheEightBytesTheUnitKeeps) {
  RecordingDialogHost host;
  TfmChannelName form(host);
  form.SetChannel(0);
  form.edName->SetText(QString());
  // Typed input stops at the four characters whose bytes fit in eight; the fifth and later never
  // enter the box.
  TypeInto(*form.edName, kLongChineseName);
  EXPECT_EQ(form.edName->Text(), QString::fromUtf8("左声道主"));
  form.btnOK->Click();
  // OK sends the text as it stands, because typing already kept it within the eight bytes.
  EXPECT_EQ(form.edName->Text(), QString::fromUtf8("左声道主")) << "OK cuts nothing more";
  EXPECT_EQ(host.nameCalls, (Names{{0, kKeptChineseName}}));
}

TEST(TfmChNameListTest, EveryBoxStopsAtTheEightBytesTheUnitKeeps) {
  RecordingDialogHost host;
  TfmChNameList form(host);
  form.Show();
  Names expected;
  for (int channel = 0; channel < 9; ++channel) {
    TEdit& edit = *form.NameEdit(channel);
    // The whole default text is selected first, so the committed string replaces it rather than
    // adding to it.
    LineOf(edit).selectAll();
    CommitInto(edit, kLongChineseName);
    EXPECT_EQ(edit.Text(), QString::fromUtf8("左声道主")) << channel;
    expected.emplace_back(channel, kKeptChineseName);
  }
  // Every box changed, so OK sends all nine names in channel order.
  form.btnOK->Click();
  EXPECT_EQ(host.nameCalls, expected);
}

TEST(TfmChNameListTest, ShowsTheStoredNamesAndSendsOnlyTheChangedOnesInOrder) {
  RecordingDialogHost host;
  host.names[0] = QByteArrayLiteral("ABCDEFGH");  // all 8 bytes used: no terminator
  host.names[5] = QByteArrayLiteral("Horn\0\0\0\0");
  host.names[8] = QByteArray::fromHex("41d2bb0000000000");
  TfmChNameList form(host);
  // Before Show the boxes hold the form's default names. Show loads the host's stored names, each
  // ending at its first zero byte, and a channel with nothing stored shows empty.
  EXPECT_EQ(form.NameEdit(4)->Text(), QStringLiteral("Output2"));
  form.Show();
  EXPECT_EQ(form.NameEdit(0)->Text(), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(form.NameEdit(5)->Text(), QStringLiteral("Horn"));
  EXPECT_EQ(form.NameEdit(8)->Text(), QString::fromUtf8("A一"));
  EXPECT_EQ(form.NameEdit(1)->Text(), QString());
  // Nothing changed since Show, so OK sends nothing.
  form.btnOK->Click();
  EXPECT_TRUE(host.nameCalls.empty());

  form.Show();
  form.NameEdit(7)->SetText(QString::fromUtf8("一二三四五"));
  form.NameEdit(5)->SetText(QStringLiteral("Horn2"));
  form.btnOK->Click();
  // Channel 5 is sent before 7 even though it was set after it. Channel 7's five characters are
  // cut to the four that fit in eight bytes, and the box shows that cut.
  EXPECT_EQ(host.nameCalls, (Names{{5, QByteArrayLiteral("Horn2\0\0\0")}, {7, QByteArray::fromHex("d2bbb6fec8fdcbc4")}}));
  EXPECT_EQ(form.NameEdit(7)->Text(), QString::fromUtf8("一二三四"));

  host.nameCalls.clear();
  form.Show();
  form.NameEdit(2)->SetText(QStringLiteral("X"));
  // Cancel drops the edit to channel 2 and hides the form.
  form.btnCancel->Click();
  EXPECT_TRUE(host.nameCalls.empty());
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
