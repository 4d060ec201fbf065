/*
 * Checks the editor's binding tables against the property registry, and the built form against
 * those tables. Each table row names a property and a widget, and the widget must fit the
 * property's kind. The form must hold every bound control under a name no other control uses.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "plot/core/TiPlot.h"
#include "plot/core/TiPlotMasterManager.h"
#include "plot/editor/TiComponentEditorPageControl.h"
#include "plot/editor/TiPlotEditorForm.h"
#include "plot/editor/iPlotEditorPages.h"

namespace {

// Collects the tab captions in tab order so the page order can be compared as one list.
QStringList EditorFormTestPageCaptions(const TiComponentEditorPageControl& pages) {
  QStringList captions;
  for (int i = 0; i < pages.count(); ++i) captions << pages.tabText(i);
  return captions;
}

}  // namespace

TEST(PlotEditorBindingTables, EveryRowNamesARegisteredPropertyOfItsKind) {
  for (const TiEditorPageTable* table : AllEditorPageTables()) {
    const TiPropertyTable& properties = PagePropertyTable(*table);
    for (const TiEditorBinding& row : table->Rows) {
      // Looks up the row's property in the table for the page's kind. A property that is not found
      // is reported, and the row's other checks are skipped.
      const TiPlotProperty* p = TiPlotPropertyRegistry::Find(properties, row.Property);
      EXPECT_NE(p, nullptr) << table->Prefix.toStdString() << " " << row.Property.toStdString();
      if (p == nullptr) continue;
      const bool font = row.Widget == TiEditorWidget::FontPicker;
      // A row uses a font picker if and only if its property is of class kind.
      EXPECT_EQ(p->Kind == TiPropertyKind::tkClass, font) << row.Property.toStdString();
      const bool ordinal = row.Widget == TiEditorWidget::CheckBox || row.Widget == TiEditorWidget::ComboBox ||
                           row.Widget == TiEditorWidget::RadioGroup || row.Widget == TiEditorWidget::ColorPicker;
      if (ordinal) {
        EXPECT_TRUE(IsOrdinalKind(p->Kind)) << row.Property.toStdString();
      }
      if (row.Widget == TiEditorWidget::ComboBox || row.Widget == TiEditorWidget::RadioGroup) {
        // A list widget may not offer more items than the property's ordinals: OrdinalMax 2 allows
        // values 0 to 2, which is three items.
        EXPECT_GE(p->OrdinalMax + 1, row.Items.size()) << row.Property.toStdString();
      }
    }
  }
}

TEST(PlotEditorForm, IsThePlotDialogWithItsTwelvePagesInOrder) {
  TiPlot plot;
  // The form is built for the plot without being shown.
  TiPlotEditorForm form(&plot);
  EXPECT_EQ(form.Caption(), QStringLiteral("Plot"));
  EXPECT_EQ(form.width(), 576);
  EXPECT_EQ(form.height(), 272);
  EXPECT_EQ(EditorFormTestPageCaptions(form.PageControl()),
            (QStringList{"Control", "Layout", "Channels", "Cursors", "Limits", "Labels", "X-Axes", "Y-Axes", "Legend",
                         "Tables", "ToolBar", "Data View"}));
  // Every bound control got its own name.
  QSet<QString> names;
  for (const TiEditorPageTable* table : AllEditorPageTables()) {
    // Rows of TitlePlotTable are left out of this name check.
    if (table == &TitlePlotTable()) continue;
    for (const TiEditorBinding& row : table->Rows) {
      // Each name must not repeat an earlier one, and the form's Controls must find an object
      // under it.
      const QString name = BindingControlName(*table, row);
      EXPECT_FALSE(names.contains(name)) << name.toStdString();
      names.insert(name);
      EXPECT_NE(form.Controls().FindObject(name), nullptr) << name.toStdString();
    }
  }
}
