/*
 * Checks the value converter form, which shows one number on several pages (days and time, weeks,
 * price in 32nds and 256ths, date and time pickers) and rebuilds the value from whichever page is
 * edited. SetValue fills every page; setting an edit with its event or changing a picker
 * recomputes Value. The picker tests open the form modally from
 * TiComponentEditorValueConverterPicker and check that OK writes the typed value into the
 * associated edit and raises its events, while Cancel changes nothing.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include "plot/editor/TiComponentEditorValueConverterPicker.h"
#include "plot/editor/TiUpDown.h"
#include "plot/editor/TiValueConverterEditForm.h"
#include "tests/plot/editor/EditorWidgetFixture.h"
#include "tests/support/ModalDialogCloser.h"

using namespace std::chrono_literals;

namespace {

TiComponentEditorEdit& EditOf(QWidget& form, const char* name) {
  auto* edit = dynamic_cast<TiComponentEditorEdit*>(form.findChild<QWidget*>(QString::fromLatin1(name)));
  // A missing or mistyped child throws with its name instead of dereferencing null.
  if (edit == nullptr) throw std::logic_error(name);
  return *edit;
}

/// Presses a button of a modal converter form, which closes once the
/// closer has returned; hidden now so that the closer leaves it alone.
void Press(QWidget* form, const char* button) {
  form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
  form->hide();
}

TEST(TiValueConverterEditForm, AValueIsSpreadOverAllPages) {
  struct Case {
    double value;
    std::vector<std::pair<const char*, const char*>> shown;
  };
  // For 100.5390625 the fraction is 17.25 / 32, so 17 goes to the 32nds and the remaining 0.25 /
  // 32 is 2 / 256.
  const Case cases[] = {
      {1.5,
       {{"DaysEdit", "1"}, {"HoursEdit", "12"}, {"MinutesEdit", "0"}, {"WeeksEdit", "0"}, {"PriceIntegerEdit", "1"},
        {"Price32ndsEdit", "16"}, {"Price256thsEdit", "0"}}},
      {100.53125, {{"PriceIntegerEdit", "100"}, {"Price32ndsEdit", "17"}, {"Price256thsEdit", "0"}, {"WeeksEdit", "14"}}},
      {100.5390625, {{"Price32ndsEdit", "17"}, {"Price256thsEdit", "2"}}},
      {2e14 + 0.25,
       {{"ValueEdit", "200000000000000.25"}, {"PriceIntegerEdit", "200000000000000"}, {"DaysEdit", "0"},
        {"HoursEdit", "6"}}},
  };
  TiValueConverterEditForm form;
  for (const Case& c : cases) {
    form.SetValue(c.value);
    for (const auto& [name, text] : c.shown) EXPECT_EQ(EditOf(form, name).text(), text) << c.value << " " << name;
  }
  form.SetValue(2e14 + 0.25);
  // For this value the date picker falls to its base day, while the time picker keeps the 6 hours.
  EXPECT_EQ(form.DatePicker().date(), QDate(1899, 12, 30));
  EXPECT_EQ(form.TimePicker().time(), QTime(6, 0));
}

TEST(TiValueConverterEditForm, EachPageComputesTheValue) {
  TiValueConverterEditForm form;
  form.SetValue(0.25);
  EditOf(form, "WeeksEdit").SetIntegerWithEvent(2);
  // Two weeks replace the whole part, 14 days, and the 0.25 fraction is kept.
  EXPECT_DOUBLE_EQ(form.Value(), 14.25);
  EXPECT_EQ(EditOf(form, "DaysEdit").text(), "14");

  EditOf(form, "MinutesEdit").SetIntegerWithEvent(30);
  EXPECT_NEAR(form.Value(), 14.25 + 1.0 / 48, 1e-12);

  EditOf(form, "PriceIntegerEdit").SetIntegerWithEvent(100);
  EditOf(form, "Price256thsEdit").SetIntegerWithEvent(0);
  EditOf(form, "Price32ndsEdit").SetIntegerWithEvent(8);
  EXPECT_DOUBLE_EQ(form.Value(), 100.25);
  // Price edits change the value but leave the Days edit at 14.
  EXPECT_EQ(EditOf(form, "DaysEdit").text(), "14");

  form.DatePicker().setDate(QDate(2023, 3, 15));
  // Per the test, this date is day 45000, to which the time picker's fraction of a day is added.
  EXPECT_NEAR(form.Value(), 45000.0 + form.TimePicker().time().msecsSinceStartOfDay() / 86400000.0, 1e-9);
  // This button resets the value to 0 and refreshes the other pages.
  form.findChild<QPushButton*>(QStringLiteral("iComponentEditorButton1"))->click();
  EXPECT_EQ(form.Value(), 0);
  EXPECT_EQ(EditOf(form, "PriceIntegerEdit").text(), "0");
}

TEST(TiValueConverterEditForm, MillisecondsSpinByAHundredWithinTheSecond) {
  TiValueConverterEditForm form;
  form.SetValue(0);
  TiComponentEditorEdit& msec = EditOf(form, "MilliSecondsEdit");
  TiUpDown* spin = nullptr;
  for (QWidget* child : form.findChildren<QWidget*>()) {
    auto* candidate = dynamic_cast<TiUpDown*>(child);
    if (candidate != nullptr && candidate->Associate() == &msec) spin = candidate;
  }
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->Increment(), 100);
  // The press point is in the top part of the spin control; twelve steps of 100 from 0 would pass
  // 1000, but the text stops at 999.
  for (int press = 0; press < 12; ++press) {
    QTest::mousePress(spin, Qt::LeftButton, Qt::NoModifier, QPoint(5, 3));
    QTest::mouseRelease(spin, Qt::LeftButton, Qt::NoModifier, QPoint(5, 3));
  }
  EXPECT_EQ(msec.text(), "999");
  EXPECT_NEAR(form.Value(), 0.999 / 86400, 1e-12);
}

TEST(TiValueConverterEditForm, AnHourOf24ShowsTheErrorAndChangesNothing) {
  TiValueConverterEditForm form;
  form.show();
  form.SetValue(1.5);
  ModalDialogCloser closer;
  TiComponentEditorEdit& hours = EditOf(form, "HoursEdit");
  hours.setText(QStringLiteral("24"));
  QTest::keyClick(&hours, Qt::Key_Return);
  // Return commits the hour; the resulting error dialog is waited for and closed by the closer.
  ASSERT_TRUE(closer.WaitFor(1));
  EXPECT_EQ(closer.Texts().at(0), "Invalid argument to time encode");
  EXPECT_DOUBLE_EQ(form.Value(), 1.5);
  EXPECT_EQ(EditOf(form, "DaysEdit").text(), "1");
}

/// A form with an edit and its value converter picker.
struct PickerForm : ::testing::Test {
  PickerForm() {
    // The edit ends at x 90, where the picker places itself.
    edit->SetBounds(10, 10, 80, 21);
    picker->SetAssociate(edit);
    edit->SetAsFloat(1.5);
    edit->OnUpdate = updates.Handler();
    picker->OnChange = changes.Handler();
    form.ShowNow();
  }
  CountingEditorForm form;
  TiComponentEditorEdit* edit = new TiComponentEditorEdit(&form);
  TiComponentEditorValueConverterPicker* picker = new TiComponentEditorValueConverterPicker(&form);
  EventCount updates;
  EventCount changes;
};

TEST_F(PickerForm, OkAppliesTheTypedValueThroughTheEdit) {
  EXPECT_EQ(picker->x(), 90);
  double opened = -1;
  int page = -1;
  // The price-in-32nds page is the form's third tab, so index 2 is expected.
  picker->SetDefaultPage(TiValueConverterPageType::ivcptPrice32nd);
  ModalDialogCloser closer([&](QWidget* dialog) {
    auto* converter = dynamic_cast<TiValueConverterEditForm*>(dialog);
    if (converter == nullptr) return;
    opened = converter->Value();
    page = converter->PageControl().currentIndex();
    converter->ValueEdit().setText(QStringLiteral("3.75"));
    Press(dialog, "OkButton");
  });
  picker->click();
  EXPECT_EQ(opened, 1.5);
  EXPECT_EQ(page, 2);
  EXPECT_EQ(edit->text(), "3.75");
  // OK sends the typed value through the edit, which raises one update, and the picker's DateTime
  // takes it with one change.
  EXPECT_EQ(picker->DateTime(), 3.75);
  EXPECT_EQ(updates.count, 1);
  EXPECT_EQ(changes.count, 1);
}

TEST_F(PickerForm, CancelLeavesTheEdit) {
  bool met = false;
  ModalDialogCloser closer([&](QWidget* dialog) {
    auto* converter = dynamic_cast<TiValueConverterEditForm*>(dialog);
    if (converter == nullptr) return;
    met = true;
    converter->SetValue(99);
    Press(dialog, "CancelButton");
  });
  picker->click();
  EXPECT_TRUE(met);
  EXPECT_EQ(edit->text(), "1.5");
  // The picker's DateTime stays 0, so on Cancel the edit's 1.5 and the 99 set in the form are not
  // copied into it.
  EXPECT_EQ(picker->DateTime(), 0);
  EXPECT_EQ(updates.count, 0);
  EXPECT_EQ(changes.count, 0);
}

}  // namespace
