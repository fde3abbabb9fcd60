// The chart wizard's type and parameters pages and the gauge colour zones
// dialog, driven like a user over the fixture project with every kind of
// table, and pictured once each.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "platform/ui/DialogDriver.h"
#include "tests/project/tables/TablesTestSupport.h"
#include "tests/support/OwnRegistry.h"
#include "tests/ui/DialogTesting.h"
#include "ui/tables/ChartWizardPages.h"
#include "ui/tables/GaugeColorZonesDialog.h"

namespace {

using Zones = std::vector<GaugeZoneRow>;

using dialog_test::ListCount;
using dialog_test::ListText;
using dialog_test::Shown;
using dialog_test::Text;

class ChartDialogsTest : public tabletest::FixtureProjectTest {
 protected:
  void SetUp() override {
    LoadFixture("all_kinds.zavk");
    loaded = document->GetXmlText();
  }
  // The gauge's stored series as the parameters page reads them.
  std::vector<ChartSeriesRow> Rows() {
    TableInfo gauge = Table(u"sales_gauge");
    return ChartParameters(gauge, CString()).LoadRows();
  }

  testing_support::OwnRegistry registry;
  // Leaves the page as the wizard does when it moves on, closes it and
  // reads the stored series back.
  std::vector<ChartSeriesRow> LeaveAndClose(platform::ScriptedDialogDriver& driver, CChart2ParamsDlg& page) {
    driver.Do([&](HWND) { page.OnLeavePage(); }).Key(VK_ESCAPE);
    page.DoModal();
    return Rows();
  }

  tabletest::ScopedMemoryDesigner designer;
  testing_support::TempDir pictures;
  std::string loaded;
};

constexpr int kZoneList = CGaugeColorZonesDialog::kZoneList;

TEST_F(ChartDialogsTest, ZonesAreChangedAddedAndDeletedInTheDialogAndOnlySaveHandsThemBack) {
  const Zones original = Rows().at(0).zones;
  ASSERT_EQ(original, (Zones{{u"0", u"1000", RGB(255, 0, 0)}, {u"1000", u"5000", RGB(0, 255, 0)}}));
  for (bool save : {true, false}) {
    platform::ScriptedDialogDriver driver;
    driver
        .Inspect([](HWND d) {
          ASSERT_EQ(ListCount(d, kZoneList), 2);
          EXPECT_EQ(Text(d, CGaugeColorZonesDialog::kEnd), u"1000");
          EXPECT_EQ(Text(d, CGaugeColorZonesDialog::kColor), u"FF0000");
        })
        .Select(kZoneList, 1)
        .Inspect([](HWND d) {
          EXPECT_EQ(Text(d, CGaugeColorZonesDialog::kBegin), u"1000");
          EXPECT_EQ(Text(d, CGaugeColorZonesDialog::kColor), u"00FF00");
        })
        .Type(CGaugeColorZonesDialog::kColor, u"#0102ff")
        .Click(CGaugeColorZonesDialog::kChange)
        .Type(CGaugeColorZonesDialog::kBegin, u"5000")
        .Type(CGaugeColorZonesDialog::kEnd, u"9000")
        .Type(CGaugeColorZonesDialog::kColor, u"12")  // too short: black
        .Click(CGaugeColorZonesDialog::kAdd)
        .Select(kZoneList, 0)
        .Click(CGaugeColorZonesDialog::kDelete)
        .Inspect([&](HWND d) {
          ASSERT_EQ(ListCount(d, kZoneList), 2);
          EXPECT_EQ(ListText(d, kZoneList, 0), u"1000 .. 5000\t#0102FF");
          EXPECT_EQ(ListText(d, kZoneList, 1), u"5000 .. 9000\t#000000");
          if (save) {
            auto picture = dialog_test::Take(d, pictures, "gauge-color-zones.png");
            ASSERT_TRUE(picture);
            EXPECT_GT(dialog_test::TextIn(*picture, d, kZoneList), 60);
            for (int id : {CGaugeColorZonesDialog::kSave, CGaugeColorZonesDialog::kCancel, CGaugeColorZonesDialog::kAdd}) {
              EXPECT_GT(dialog_test::TextIn(*picture, d, id), 10);
            }
          }
        })
        .Click(save ? CGaugeColorZonesDialog::kSave : CGaugeColorZonesDialog::kCancel);
    CGaugeColorZonesDialog dlg(original);
    EXPECT_EQ(dlg.DoModal(), save ? IDOK : IDCANCEL);
    if (save) {
      EXPECT_EQ(dlg.GetZones(), (Zones{{u"1000", u"5000", RGB(1, 2, 255)}, {u"5000", u"9000", RGB(0, 0, 0)}}));
    } else {
      EXPECT_EQ(dlg.GetZones(), original);
    }
  }
  EXPECT_EQ(document->GetXmlText(), loaded) << "the dialog edits a copy";
}

TEST_F(ChartDialogsTest, TheTypePageShowsTheStoredTypeAndStoresTheChosenOneWithItsNames) {
  TableInfo gauge = Table(u"sales_gauge");
  CChart1TypeDlg page(gauge);
  platform::ScriptedDialogDriver driver;
  driver
      .Inspect([&](HWND d) {
        ASSERT_EQ(ListCount(d, CChart1TypeDlg::kTypeList), 12);
        EXPECT_EQ(ListText(d, CChart1TypeDlg::kTypeList, 6), u"Gauge (Circular, Linear)");
        EXPECT_EQ(page.GetSelectedType(), 38);
        auto picture = dialog_test::Take(d, pictures, "chart-type.png");
        ASSERT_TRUE(picture);
        EXPECT_GT(dialog_test::TextIn(*picture, d, CChart1TypeDlg::kTypeList), 200);
      })
      .Select(CChart1TypeDlg::kTypeList, 7)
      .Do([&](HWND) { page.OnLeavePage(); })
      .Key(VK_ESCAPE);
  EXPECT_EQ(page.DoModal(), IDCANCEL);
  EXPECT_EQ(gauge.GetChartType(), 37);
  EXPECT_EQ(gauge.GetString(TableInfo::Key::strChartID), u"bubble");
  EXPECT_EQ(gauge.GetString(TableInfo::Key::m_strChartType), u"Bubble");

  // A page left without a choice stores nothing.
  gauge.SetInt(TableInfo::Key::m_nChartType, 22);  // a valid code the page does not offer
  std::string before = document->GetXmlText();
  CChart1TypeDlg again(gauge);
  platform::ScriptedDialogDriver second;
  second.Inspect([&](HWND) { EXPECT_EQ(again.GetSelectedType(), -1); }).Do([&](HWND) { again.OnLeavePage(); }).Key(VK_ESCAPE);
  again.DoModal();
  EXPECT_EQ(document->GetXmlText(), before);
}

TEST_F(ChartDialogsTest, TheGaugeEditorChangesTheScaleAndZonesOfItsSeriesWhenThePageIsLeft) {
  TableInfo gauge = Table(u"sales_gauge");
  CChart2ParamsDlg page(gauge);
  platform::ScriptedDialogDriver driver;
  driver
      .Inspect([&](HWND d) {
        EXPECT_EQ(page.GetFamily(), ChartFamily::kGauge);
        ASSERT_EQ(ListCount(d, CChart2ParamsDlg::kSeriesList), 1);
        EXPECT_EQ(ListText(d, CChart2ParamsDlg::kSeriesList, 0), u"Amount [0 .. 5000], 2 zones");
        EXPECT_EQ(Text(d, CChart2ParamsDlg::kMax), u"5000");
        EXPECT_TRUE(Shown(d, CChart2ParamsDlg::kZones));
        EXPECT_FALSE(Shown(d, CChart2ParamsDlg::kSize));
        EXPECT_FALSE(Shown(d, CChart2ParamsDlg::kHigh));
        auto picture = dialog_test::Take(d, pictures, "chart-parameters.png");
        ASSERT_TRUE(picture);
        // The only row is selected, drawn light on dark: the controls beside it
        // carry the text.
        for (int id : {CChart2ParamsDlg::kMax, CChart2ParamsDlg::kZones, CChart2ParamsDlg::kAddRow}) {
          EXPECT_GT(dialog_test::TextIn(*picture, d, id), 10);
        }
      })
      .Type(CChart2ParamsDlg::kMin, u"10")
      .Click(CChart2ParamsDlg::kZones)
      // The zones dialog runs inside the page.
      .Select(kZoneList, 0)
      .Click(CGaugeColorZonesDialog::kDelete)
      .Click(CGaugeColorZonesDialog::kSave)
      .Click(CChart2ParamsDlg::kChangeRow)
      .Inspect([&](HWND) { EXPECT_TRUE(page.ValidatePage()); });
  auto rows = LeaveAndClose(driver, page);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].field, u"Amount");
  EXPECT_EQ(rows[0].minValue, u"10");
  EXPECT_EQ(rows[0].maxValue, u"5000");
  EXPECT_EQ(rows[0].zones, (Zones{{u"1000", u"5000", RGB(0, 255, 0)}}));
  // The label field is not a field of this chart's table: the empty entry is
  // shown and the stored name stays.
  EXPECT_EQ(gauge.GetChartLabelField(), u"OrderID");
}

TEST_F(ChartDialogsTest, AFinancialRowNeedsAllFourSelectorsAndAPageWithoutSeriesIsRefused) {
  TableInfo gauge = Table(u"sales_gauge");
  ASSERT_TRUE(StoreChosenChartType(gauge, 39));
  CChart2ParamsDlg page(gauge);
  platform::ScriptedMessageBoxDriver boxes;
  platform::ScriptedDialogDriver driver;
  driver
      .Inspect([&](HWND d) {
        EXPECT_EQ(page.GetFamily(), ChartFamily::kFinancial);
        EXPECT_TRUE(Shown(d, CChart2ParamsDlg::kClose));
        EXPECT_FALSE(Shown(d, CChart2ParamsDlg::kZones));
        EXPECT_EQ(Text(d, CChart2ParamsDlg::kFieldLabel), u"Open:");
      })
      .Select(CChart2ParamsDlg::kSeriesList, 0)
      .Click(CChart2ParamsDlg::kRemoveRow)  // the gauge's series makes no financial row
      .Select(CChart2ParamsDlg::kField, 1)
      .Select(CChart2ParamsDlg::kHigh, 1)
      .Select(CChart2ParamsDlg::kLow, 1)
      .Click(CChart2ParamsDlg::kAddRow)
      .Inspect([&](HWND) {
        EXPECT_FALSE(page.ValidatePage()) << "close is still on the first entry";
        ASSERT_EQ(boxes.CallCount(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, u"You must select at least one series\t\t");
        EXPECT_EQ(boxes.Calls()[0].caption, u"Error");
      })
      .Select(CChart2ParamsDlg::kSeriesList, 0)
      .Select(CChart2ParamsDlg::kClose, 1)
      .Click(CChart2ParamsDlg::kChangeRow)
      .Inspect([&](HWND) { EXPECT_TRUE(page.ValidatePage()); });
  auto rows = LeaveAndClose(driver, page);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].open, u"Amount");
  EXPECT_EQ(rows[0].close, u"Amount");
  EXPECT_EQ(rows[0].field, CString()) << "values the family does not use keep their defaults";
  EXPECT_TRUE(rows[0].zones.empty());
}

TEST_F(ChartDialogsTest, CommonAndBubbleEditorsKeepOnlyRowsWithAField) {
  TableInfo chart = Table(u"sales_gauge");
  struct Case {
    int type;
    ChartFamily family;
    bool sizeShown;
  };
  for (const Case& c : {Case{24, ChartFamily::kCommon, false}, Case{37, ChartFamily::kBubble, true}}) {
    ASSERT_TRUE(StoreChosenChartType(chart, c.type));
    CChart2ParamsDlg page(chart);
    platform::ScriptedDialogDriver driver;
    driver
        .Inspect([&](HWND d) {
          EXPECT_EQ(page.GetFamily(), c.family);
          EXPECT_EQ(Shown(d, CChart2ParamsDlg::kSize), c.sizeShown);
          EXPECT_FALSE(Shown(d, CChart2ParamsDlg::kMin));
        })
        .Select(CChart2ParamsDlg::kSeriesList, 0)
        .Select(CChart2ParamsDlg::kSize, 1)
        .Click(CChart2ParamsDlg::kChangeRow)
        .Select(CChart2ParamsDlg::kField, 0)  // the empty entry: no field
        .Click(CChart2ParamsDlg::kAddRow)
        .Inspect([&](HWND d) { EXPECT_EQ(ListCount(d, CChart2ParamsDlg::kSeriesList), 2); });
    auto rows = LeaveAndClose(driver, page);
    ASSERT_EQ(rows.size(), 1u) << c.type;
    EXPECT_EQ(rows[0].field, u"Amount");
    EXPECT_EQ(rows[0].bubbleSize, c.sizeShown ? CString(u"Amount") : CString());
    EXPECT_EQ(rows[0].maxValue, CString()) << "the gauge's scale is not kept by another family";
    EXPECT_TRUE(rows[0].zones.empty());
  }
}

TEST_F(ChartDialogsTest, APageClosedWithoutLeavingItChangesNothing) {
  TableInfo gauge = Table(u"sales_gauge");
  CChart2ParamsDlg page(gauge);
  platform::ScriptedDialogDriver driver;
  driver.Select(CChart2ParamsDlg::kSeriesList, 0).Click(CChart2ParamsDlg::kRemoveRow).Type(CChart2ParamsDlg::kMin, u"3").Key(VK_ESCAPE);
  page.DoModal();
  EXPECT_EQ(document->GetXmlText(), loaded);
}

}  // namespace
