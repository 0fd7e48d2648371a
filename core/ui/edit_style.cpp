#include "edit_style.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace {
const char *const kMarca = "erpSomenteLeitura";

// the selectors with a pseudo-state or attribute after each
QString cada(const QString &seletores, const QString &sufixo)
{
    QStringList s = seletores.split(QStringLiteral(", "));
    for (QString &x : s)
        x += sufixo;
    return s.join(QStringLiteral(", "));
}
} // namespace

QString FolhaDeEstiloDeEdicao(const QColor &fundo, const QColor &foco, const QColor &texto)
{
    const QString edits = QStringLiteral("QLineEdit, QComboBox, QPlainTextEdit, QTextEdit, QAbstractSpinBox");
    const QString leitura =
        QStringLiteral(" { background: #ECECEC; color: #3C3C3C; border: 1px solid #B4B4B4; padding: 1px 3px; }");
    return edits +
           QStringLiteral(" { border: 1px solid #7A8A99; border-radius: 2px; padding: 1px 3px;"
                          " background: %1; color: %2; }")
               .arg(fundo.name(), texto.name()) +
           cada(edits, QStringLiteral(":focus")) +
           QStringLiteral(" { border: 2px solid %1; padding: 0px 2px; }").arg(foco.name()) +
           cada(QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit"), QStringLiteral(":read-only")) + leitura +
           QStringLiteral("QComboBox[%1=\"true\"]").arg(QLatin1String(kMarca)) + leitura +
           cada(edits, QStringLiteral(":disabled")) +
           QStringLiteral(" { background: #ECECEC; color: #6D6D6D; border: 1px solid #B4B4B4; }") +
           QStringLiteral("DBText { background: #ECECEC; border: 1px solid #B4B4B4; padding: 1px 3px; }") +
           // a styled combo's list drawn as a menu over the box cuts its last
           // item on a short screen: a plain list that scrolls shows them all
           QStringLiteral("QComboBox { combobox-popup: 0; }");
}

void AplicarEstiloDeEdicaoNoPrograma(const QColor &fundo, const QColor &foco, const QColor &texto)
{
    static const QString kInicio = QStringLiteral("/*edicao*/");
    static const QString kFim = QStringLiteral("/*fim edicao*/");
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    const QString css = kInicio + FolhaDeEstiloDeEdicao(fundo, foco, texto) + kFim;
    QString atual = app->styleSheet();
    if (atual.contains(css))
        return;
    const int i = atual.indexOf(kInicio);
    if (i >= 0) {
        const int f = atual.indexOf(kFim, i);
        atual.remove(i, f < 0 ? atual.size() - i : f + kFim.size() - i);
    }
    app->setStyleSheet(atual + css);
}

void MarcarSomenteLeitura(QWidget *controle, bool somenteLeitura)
{
    if (controle->property(kMarca).toBool() == somenteLeitura)
        return;
    controle->setProperty(kMarca, somenteLeitura);
    controle->style()->unpolish(controle);
    controle->style()->polish(controle);
    controle->update();
}
