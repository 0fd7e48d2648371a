/*
 * Builds the widgets of a document's number row and converts between their text and numbers.
 * CaixaNumero() refreshes itself from the form's DATASOURCE, while PainelUltimo() returns an empty
 * label that stays so until MostrarUltimo() is called. Zero stands for "no number" in both
 * directions.
 */
#include "core/forms/number_panel.h"

#include "core/data/decimal.h"
#include "core/forms/record_values.h"
#include "core/forms/register_form.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/db_controls.h"

#include <QFrame>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

QLineEdit *CaixaNumero(CadastroBase &form, const QString &nome, const QString &painel, std::function<int()> atual,
                       const QString &coluna)
{
    auto *caixa = new QLineEdit(&form);
    caixa->setObjectName(nome);
    caixa->setValidator(new QIntValidator(0, 999999999, caixa));
    caixa->setMaximumWidth(100);
    form.ColocarNoPainel(painel, caixa);
    // Each connection holds its own copy of this lambda, so whatever `atual` refers to must live
    // as long as the box. Nothing calls it here: the box stays empty until the first signal.
    auto mostrar = [caixa, atual = std::move(atual)] {
        const int n = atual();
        caixa->setText(n > 0 ? QString::number(n) : QString());
    };
    QObject::connect(form.DATASOURCE, &DataSource::dataChanged, caixa, mostrar);
    QObject::connect(form.DATASOURCE, &DataSource::stateChanged, caixa, mostrar);
    if (!coluna.isEmpty())
        QObject::connect(form.DATASOURCE, &DataSource::fieldChanged, caixa, [mostrar, coluna](const QString &campo) {
            // Changes to other columns are ignored, so they do not overwrite a number being typed.
            if (campo.compare(coluna, Qt::CaseInsensitive) == 0)
                mostrar();
        });
    return caixa;
}

QLabel *PainelUltimo(CadastroBase &form, const QString &painel, const QString &nome, RotuloUltimo rotulo)
{
    if (rotulo == RotuloUltimo::Com)
        form.ColocarNoPainel(painel, new QLabel(QStringLiteral("Último"), &form));
    auto *ultimo = new QLabel(&form);
    ultimo->setObjectName(nome);
    ultimo->setFrameShape(QFrame::StyledPanel);
    ultimo->setMinimumWidth(80);
    form.ColocarNoPainel(painel, ultimo);
    return ultimo;
}

long long UltimoDaEmpresa(Connection &c, const char *sql)
{
    const auto r = PrimeiraLinha(c, sql, {EmpresaAtual});
    // Covers both no row and a row holding null, as max() gives over an empty set.
    return r && !dbvalue::isNull((*r)[0]) ? dbvalue::toInt((*r)[0]) : 0;
}

long long MostrarUltimo(QLabel *painel, long long ultimo)
{
    painel->setText(FormatFloat(QStringLiteral("###,##0"), Decimal(ultimo)));
    return ultimo;
}

int NumeroDigitado(const QLineEdit *caixa)
{
    bool ok = false;
    // Text such as "12a", or a value beyond int, leaves ok false and gives 0; " 152 " gives 152.
    const int numero = caixa->text().trimmed().toInt(&ok);
    return ok ? numero : 0;
}

DBText *NomeNoPainel(CadastroBase &form, const QString &painel, const QString &campo, int largura, LarguraNome modo)
{
    auto *t = new DBText(QStringLiteral("lbl") + campo, form.DATASOURCE, campo, &form);
    t->setFrameShape(QFrame::StyledPanel);
    t->setMinimumWidth(largura);
    // Equal minimum and maximum pin the width, so 240 stays 240 however long the name.
    if (modo == LarguraNome::Fixa)
        t->setMaximumWidth(largura);
    form.ColocarNoPainel(painel, t);
    return t;
}
