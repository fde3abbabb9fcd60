// The chart parameters page's rows and the chart's data series.
#include "project/tables/ChartParameters.h"

ChartFamily ChartFamilyOf(int chartType) {
  switch (chartType) {
    case 37:
      return ChartFamily::kBubble;
    case 38:
      return ChartFamily::kGauge;
    case 39:
    case 40:
      return ChartFamily::kFinancial;
    default:
      return ChartFamily::kCommon;
  }
}

std::vector<ChartSeriesRow> ChartParameters::LoadRows() {
  std::vector<ChartSeriesRow> rows;
  auto series = m_table.GetChartDataSeries();
  for (auto it = series.Begin(); it.IsValid(); it.Next()) {
    CChartDataSeries* s = it.Get();
    ChartSeriesRow row{s->GetDataField(), s->GetBubbleSize(), s->GetOpen(), s->GetHigh(), s->GetLow(),
                       s->GetClose(),     s->GetMinValue(),   s->GetMaxValue(), {}};
    auto zones = s->GetColorZones();
    for (auto z = zones.Begin(); z.IsValid(); z.Next()) {
      row.zones.push_back({z.Get()->GetBegin(), z.Get()->GetEnd(), z.Get()->GetColor()});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool ChartParameters::Qualifies(ChartFamily family, const ChartSeriesRow& row) const {
  switch (family) {
    case ChartFamily::kCommon:
    case ChartFamily::kBubble:
      return !row.field.IsEmpty();
    case ChartFamily::kFinancial:
      return IsChosen(row.open) && IsChosen(row.high) && IsChosen(row.low) && IsChosen(row.close);
    case ChartFamily::kGauge:
      return IsChosen(row.field);
  }
  return false;
}

void ChartParameters::SaveRows(ChartFamily family, const std::vector<ChartSeriesRow>& rows) {
  auto series = m_table.GetChartDataSeries();
  series.Clear();
  for (const ChartSeriesRow& row : rows) {
    if (!Qualifies(family, row)) continue;
    auto added = series.Add();
    CChartDataSeries* s = added.Get();
    switch (family) {
      case ChartFamily::kCommon:
        s->SetDataField(row.field);
        break;
      case ChartFamily::kBubble:
        s->SetDataField(row.field);
        s->SetBubbleSize(row.bubbleSize);
        break;
      case ChartFamily::kFinancial:
        s->SetOpen(row.open);
        s->SetHigh(row.high);
        s->SetLow(row.low);
        s->SetClose(row.close);
        break;
      case ChartFamily::kGauge: {
        s->SetDataField(row.field);
        s->SetMinValue(row.minValue);
        s->SetMaxValue(row.maxValue);
        auto zones = s->GetColorZones();
        zones.Clear();
        for (const GaugeZoneRow& zoneRow : row.zones) {
          auto zone = zones.Add();
          zone.Get()->SetBegin(zoneRow.begin);
          zone.Get()->SetEnd(zoneRow.end);
          zone.Get()->SetColor(zoneRow.color);
        }
        break;
      }
    }
  }
}

void ChartParameters::SaveLabelField(const CString& choice) {
  if (IsChosen(choice)) m_table.SetChartLabelField(choice);
}
