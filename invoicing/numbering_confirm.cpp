/*
 * Shows the company's next fiscal number and lets the user confirm it only while the stored number
 * is still above the ones already issued. FormShow fills the field from the NF row. Confirmar
 * checks the form of the typed text, finds the highest issued numbers, reads the NF row again and
 * closes the window with SequenciaConfirmada set. ConfirmarSequenciaNF runs the form through the
 * launcher and copies that flag out as its answer.
 */
#include "numbering_confirm.h"

#include "numbering_layout.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// a statement of the working company's rows
void preparar(::Query &q, const QString &sql)
{
    q.setConnection(&VIVudorov->CONEXAO);
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
}

// the company's next fiscal number (null when the company has no NF row)
QVariant proximaNF()
{
    ::Query q;
    preparar(q, QStringLiteral("select numero as proxima from nf where empresa = :empresa"));
    q.Open();
    return q.IsEmpty() ? QVariant() : q.value(QStringLiteral("PROXIMA"));
}

} // namespace

TfrmConfirmaNota::TfrmConfirmaNota(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmConfirmaNota"));
    setCaption(QStringLiteral("Confirmação de Sequencia"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    // the number is checked as a whole number when confirmed
    txtProxima = CampoNumerico(this, raiz, QStringLiteral("Próxima Nota Fiscal"), QStringLiteral("txtProxima"), 130, 18,
                               false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Sair(); });
    resize(360, 110);
}

void TfrmConfirmaNota::FormShow()
{
    // The flag starts false at each showing, so a window closed without Confirmar reaching its end
    // counts as not confirmed.
    SequenciaConfirmada = false;
    const QVariant proxima = proximaNF();
    // A missing NF row or a null NUMERO leaves the field empty instead of showing a number.
    txtProxima->setText(dbvalue::isNull(proxima) ? QString() : QString::number(dbvalue::toInt(proxima)));
    txtProxima->setFocus();
    txtProxima->selectAll();
}

void TfrmConfirmaNota::Confirmar()
{
    // A new attempt that fails one of the checks below must not leave an earlier confirmation
    // standing.
    SequenciaConfirmada = false;
    const QString texto = txtProxima->text().trimmed();
    if (texto.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe a sequência !"));
        txtProxima->setFocus();
        return;
    }
    bool inteiro = false;
    // Only the form of the text is judged: "12a" leaves `inteiro` false and raises ConvertError.
    // The value is dropped, since the comparison further down uses the stored number.
    texto.toLongLong(&inteiro);
    if (!inteiro)
        throw ConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));

    ::Query ultimas;
    // Both subqueries are aggregates without a grouping, so the join gives exactly one row; a
    // company with no invoice of one kind has a null maximum there.
    preparar(ultimas, QStringLiteral(
        "select a.ultima_entrada,   b.ultima_saida from (select max(nf) as ultima_entrada from nf_entrada where "
        "empresa = :empresa and propria = 'S') a,(select max(nf) as ultima_saida   from nf_saida   where empresa = "
        ":empresa and modelo  = 36) b"));
    ultimas.Open();
    const long long entrada = dbvalue::toInt(ultimas.value(QStringLiteral("ULTIMA_ENTRADA")));
    const long long saida = dbvalue::toInt(ultimas.value(QStringLiteral("ULTIMA_SAIDA")));
    // With entrada 120 and saida 118, the own-issued inbound invoice of NF 120 is looked up and
    // its NUMERO noted. With saida at 120 or more nothing is looked up, and NumeroNFEntrada keeps
    // what it held.
    if (entrada > saida) {
        ::Query nota;
        preparar(nota, QStringLiteral(
            "select numero from nf_entrada where empresa = :empresa and nf = :nf and propria = :propria"));
        nota.setParam(QStringLiteral("NF"), entrada);
        nota.setParam(QStringLiteral("PROPRIA"), QStringLiteral("S"));
        nota.Open();
        if (!nota.IsEmpty())
            NumeroNFEntrada = int(dbvalue::toInt(nota.value(QStringLiteral("NUMERO"))));
    }
    // the number the invoicing will take, as it stands now
    const QVariant proxima = proximaNF();
    // If the highest numbers are 120 inbound and 118 outbound, a stored 120 is refused and 121
    // passes. A refusal leaves the window open with the flag false.
    if (dbvalue::isNull(proxima) || dbvalue::toInt(proxima) <= std::max(entrada, saida)) {
        // the register to mend it in: without the company's numbering row
        // the number typed here has nowhere to go
        Dialogs::Warning(QStringLiteral("Sequência inválida !\n") +
                         (dbvalue::isNull(proxima)
                              ? QStringLiteral("A empresa não tem a numeração da NF-e: cadastre o modelo 55, a série e o "
                                               "próximo número em Ferramentas > G - Ferramenta - Numeração Sequencial - NFe.")
                              : QStringLiteral("A próxima nota deve ser maior que a última emitida (%1); corrija-a aqui "
                                               "ou em Ferramentas > G - Ferramenta - Numeração Sequencial - NFe.")
                                    .arg(std::max(entrada, saida))));
        txtProxima->setFocus();
        return;
    }
    // Set before Close, because ConfirmarSequenciaNF takes its answer from this flag.
    SequenciaConfirmada = true;
    Close();
}

void TfrmConfirmaNota::Sair()
{
    SequenciaConfirmada = false;
    Close();
}

bool TfrmConfirmaNota::FormKeyDown(QKeyEvent *e)
{
    // Enter confirms only from the number field; with the focus on a button it goes on to the base
    // form's key handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtProxima) {
        Confirmar();
        return true;
    }
    return Form::FormKeyDown(e);
}

bool ConfirmarSequenciaNF(QWidget *parent)
{
    Q_UNUSED(parent); // the launcher shows the dialog over the active window
    bool confirmada = false;
    // The callback copies the flag while the form still exists; if it is not called, the answer
    // stays false.
    AbrirFormularioCom<TfrmConfirmaNota>(QStringLiteral("TfrmConfirmaNota"), {},
                                         [&](TfrmConfirmaNota &f) { confirmada = f.SequenciaConfirmada; });
    return confirmada;
}
