/*
 * A small form that asks for an order number and previews that order's quote. The number comes
 * from OSSelecionada each time the form is shown, or from typing. The button and Enter both end in
 * cmdImprimirClick, which reads the order in the current company and hands it to the preview.
 */
#include "service_quote_form.h"

#include "service_quote.h"

#include "core/access/form_launcher.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImprimirOS::TfrmImprimirOS(Connection *conexao, QWidget *parent) : Form(parent), conexao_(&ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TfrmImprimirOS"));
    setCaption(QStringLiteral("Orçamento"));
    // Lets FormKeyDown see Enter and Esc before the focused control does.
    setKeyPreview(true);
    txtNumero = ComNome(new QLineEdit(this), "txtNumero");
    cmdImprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimirClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Número"), txtNumero);
    auto *v = new QVBoxLayout(this);
    v->addLayout(f);
    auto *b = new QHBoxLayout;
    b->addWidget(cmdImprimir);
    b->addWidget(cmdSair);
    v->addLayout(b);
}

void TfrmImprimirOS::FormShow()
{
    Form::FormShow();
    // Without a selected order the field is cleared, so a number from an earlier showing does not
    // stay behind.
    txtNumero->setText(OSSelecionada > 0 ? QString::number(OSSelecionada) : QString());
    txtNumero->setFocus();
}

void TfrmImprimirOS::cmdImprimirClick()
{
    bool ok = false;
    const int numero = txtNumero->text().trimmed().toInt(&ok);
    // Starts as not found, so empty text, letters, zero or a negative number skip the read and
    // reach the same warning as an unknown order.
    OrcamentoOS o;
    if (ok && numero > 0) {
        // Lives for the read alone and is gone before the warning or the preview opens.
        AguardeProcessando espera;
        o = LerOrcamentoOS(*conexao_, EmpresaAtual, numero);
    }
    if (!o.encontrado) {
        Dialogs::Warning(QStringLiteral("Ordem de serviço não encontrada !"));
        txtNumero->setFocus();
        return;
    }
    VisualizarDesenho(DocumentoOrcamentoOS(o));
}

bool TfrmImprimirOS::FormKeyDown(QKeyEvent *e)
{
    // Enter prints from the number field alone; on the buttons it goes on to the base form.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtNumero) {
        cmdImprimirClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

[[gnu::cold]] void RegistrarImpressoesOS()
{
    FormRegistry::registrar(QStringLiteral("TfrmImprimirOS"), [] { return new TfrmImprimirOS; });
}
