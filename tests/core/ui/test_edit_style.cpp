// The look of the edits is the application's: a window built on no form base
// (a small dialog) frames its edits, frames the focused one in the focus
// colour, greys read-only edits and combo boxes marked read-only, and takes
// the colours applied later.
#include "core/ui/edit_style.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QColor borda(QWidget *w)
{
    const QImage img = w->grab().toImage();
    return img.pixelColor(0, img.height() / 2);
}

QColor fundo(QWidget *w)
{
    const QImage img = w->grab().toImage();
    return img.pixelColor(img.width() - 8, img.height() / 2);
}

TEST(EditStyle, EveryWindowFramesItsEditsAndShowsFocusAndReadOnly)
{
    AplicarEstiloDeEdicaoNoPrograma(QColor(0xFF, 0xFF, 0xF0), QColor(0x00, 0x00, 0xFF), Qt::black);
    QWidget janela; // no register, search or report base
    auto *v = new QVBoxLayout(&janela);
    auto *comum = new QLineEdit(&janela);
    auto *focado = new QLineEdit(&janela);
    auto *leitura = new QLineEdit(&janela);
    leitura->setReadOnly(true);
    auto *combo = new QComboBox(&janela);
    combo->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    for (QWidget *w : {static_cast<QWidget *>(comum), static_cast<QWidget *>(focado), static_cast<QWidget *>(leitura),
                       static_cast<QWidget *>(combo)})
        v->addWidget(w);
    janela.show();
    janela.activateWindow();
    focado->setFocus();
    QApplication::processEvents();

    ASSERT_TRUE(focado->hasFocus());
    EXPECT_EQ(borda(comum), QColor(0x7A, 0x8A, 0x99));
    EXPECT_EQ(fundo(comum), QColor(0xFF, 0xFF, 0xF0));
    EXPECT_EQ(borda(focado), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(fundo(leitura), QColor(0xEC, 0xEC, 0xEC));
    EXPECT_EQ(borda(combo), QColor(0x7A, 0x8A, 0x99));
    MarcarSomenteLeitura(combo, true);
    QApplication::processEvents();
    EXPECT_EQ(borda(combo), QColor(0xB4, 0xB4, 0xB4));

    // colours applied later reach the window already open
    AplicarEstiloDeEdicaoNoPrograma(Qt::white, QColor(0xC0, 0x00, 0x00), Qt::black);
    QApplication::processEvents();
    EXPECT_EQ(fundo(comum), QColor(Qt::white));
    EXPECT_EQ(borda(focado), QColor(0xC0, 0x00, 0x00));
    EXPECT_EQ(qApp->styleSheet().count(QStringLiteral("/*edicao*/")), 1);
    AplicarEstiloDeEdicaoNoPrograma();
}

} // namespace
