#pragma once
// "エフェクト設定": the list of effects with a live sample of the chosen one.

#include <QDialog>
#include <memory>

#include "studio/timeline/effect_sample.h"

class QComboBox;
class QTimer;

// Shows the sample's picture at its own size.
class EffectSampleView : public QWidget {
  Q_OBJECT
public:
  EffectSampleView(const studio::EffectSample& sample, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const studio::EffectSample& m_sample;
};

class EffectDialog : public QDialog {
  Q_OBJECT
public:
  EffectDialog(int preselected, QWidget* parent);

  // The highlighted entry; what OK hands back.
  int entry() const { return m_sample.entry(); }
  const studio::EffectSample& sample() const { return m_sample; }

private:
  void onTick();

  studio::EffectSample m_sample;
  EffectSampleView* m_view = nullptr;
  QComboBox* m_entries = nullptr;
  QTimer* m_timer = nullptr;
};
