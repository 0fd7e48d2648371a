/*
 * Shows a bill or a cheque with its collection note and saves the note as edited. Each form keeps
 * the record it loaded, paints its labels from it, and passes it untouched to the save beside the
 * typed texts, which is how a change made elsewhere is noticed. Both saves run through one helper
 * that shows the wait window and tells the user why nothing was written. While editing, repainting
 * leaves the typed fields alone.
 */
#include "collection_forms.h"

#include "receivables/settlement_format.h"
#include "receivables/statement/statement_rules.h"

#include "core/data/dberror.h"
#include "core/forms/register_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>

namespace
{

Connection &conexao() { return VIVudorov->CONEXAO; }

// Built at the moment of the save, from the workstation's clock. The machine's host name stands in
// when no terminal name is set.
CarimboCobranca carimbo()
{
    CarimboCobranca k;
    k.usuario = UsuarioAtual;
    k.terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    k.data = QDate::currentDate();
    const QTime agora = QTime::currentTime();
    // Rebuilt without milliseconds, so the time in the stamp is the same one the save stores as
    // hh:mm:ss.
    k.hora = QTime(agora.hour(), agora.minute(), agora.second());
    return k;
}

// a save under the wait window; false (told) when nothing was written
template <typename Gravar>
bool salvar(Gravar gravar)
{
    // The wait window lives only inside the try block, so it is gone before either dialog opens.
    // The two failures are told apart here: a database error shows its own message, while a plain
    // false from the save means the row no longer matched what was read.
    try {
        AguardeProcessando aguarde;
        if (gravar())
            return true;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }
    Dialogs::Information(QString::fromUtf8(kAvisoAlteradoOutroUsuario));
    return false;
}

} // namespace

// The labels take their rows in the order of these calls, with the note's fields last.
TfrmCobranca_Receber::TfrmCobranca_Receber(QWidget *parent)
    : FormFaturaCobranca({"TfrmCobranca_Receber", "COBRANÇA DE TITULOS A RECEBER", "Número Fatura",
                        "Atenção: Grave as Informações !"},
                       parent)
{
    lblCliente = valor("lblCliente", "Cliente");
    lblEmissao = valor("lblEmissao", "Emissão");
    lblValorReceber = valor("lblValorReceber", "Valor Receber R$");
    lblVencimento = valor("lblVencimento", "Vencimento");
    lblAtraso = valor("lblAtraso", "Atraso (dias)");
    lblJuros = valor("lblJuros", "Juros");
    lblProtestado = valor("lblProtestado", "Protestado");
    lblDataProtesto = valor("lblDataProtesto", "Data Protesto");
    nota = camposNota("POSIÇÃO DO CLIENTE SOBRE O DÉBITO");
}

void TfrmCobranca_Receber::mostrar()
{
    const FaturaCobranca &f = lida_;
    const Decimal aberto = f.aberto();
    int atraso = 0;
    Decimal juros;
    // Days and interest are worked out only for a balance above the residue that counts as
    // settled. A fully received bill that fell due last month therefore shows 0 days and zero
    // interest, not a growing delay.
    if (f.existe && aberto > kResiduoQuitado) {
        atraso = DiasAtraso(f.vencimento, QDate::currentDate());
        juros = JurosAtraso(aberto, f.juroMora, atraso);
    }
    lblCliente->setText(f.nomeCliente());
    lblEmissao->setText(TextoData(f.emissao));
    lblValorReceber->setText(f.existe ? TextoDinheiro(aberto) : QString());
    lblVencimento->setText(TextoData(f.vencimento));
    lblAtraso->setText(f.existe ? QString::number(atraso) : QString());
    lblJuros->setText(f.existe ? TextoDinheiro(juros) : QString());
    // Anything other than "S" counts as not protested, including an empty flag; the label is blank
    // only when no bill is loaded.
    lblProtestado->setText(f.protesto == QLatin1String("S") ? QStringLiteral("SIM")
                                                             : (f.existe ? QStringLiteral("NÃO") : QString()));
    lblDataProtesto->setText(TextoData(f.protestoData));
    nota.mostrar(f.usuarioCobranca, f.terminalCobranca, f.dataCobranca, f.horaCobranca);
    // This can run in the middle of an edit, and setting the texts then would throw away what the
    // user typed. The labels above have no such risk and are always refreshed.
    if (!editando()) {
        nota.posicao->setText(f.anotacaoCobranca);
        nota.historico->setPlainText(f.historicoCobranca);
    }
    nota.posicao->setEnabled(editando());
    nota.historico->setReadOnly(!editando());
}

bool TfrmCobranca_Receber::gravar()
{
    const QString anotacao = nota.posicao->text().trimmed();
    const QString historico = nota.historico->toPlainText();
    // The stamp is taken once, before the update and its possible repeats, so a repeated attempt
    // writes the same time. `lida_` goes along as read, to be compared with the row.
    return salvar([&] { return GravarCobrancaFatura(conexao(), EmpresaAtual, lida_, anotacao, historico, carimbo()); });
}

TfrmCobranca_Cheque::TfrmCobranca_Cheque(QWidget *parent)
    : FormNotaCobranca({"TfrmCobranca_Cheque", "COBRANÇA DE CHEQUES", "Código", "ATENÇÃO: GRAVE AS INFORMAÇÕES !",
                        false},
                       parent)
{
    lblCheque = valor("lblCheque", "Cheque");
    lblBanco = valor("lblBanco", "Banco");
    lblAgencia = valor("lblAgencia", "Agência");
    lblConta = valor("lblConta", "Conta Corrente");
    lblPedido = valor("lblPedido", "Pedido");
    lblTitular = valor("lblTitular", "Titular");
    lblEmissao = valor("lblEmissao", "Data Emissão");
    lblVencimento = valor("lblVencimento", "Data Vencimento");
    lblDevolucao = valor("lblDevolucao", "Data Devolução");
    lblMotivo = valor("lblMotivo", "Motivo");
    lblValor = valor("lblValor", "Valor");
    txtDataCobranca = new QLineEdit(this);
    txtDataCobranca->setObjectName(QStringLiteral("txtDataCobranca"));
    // The mask admits digits only, with the slashes fixed and an underscore for each empty place.
    txtDataCobranca->setInputMask(QStringLiteral("99/99/9999;_"));
    linha("Data Cobrança", txtDataCobranca);
    nota = camposNota("Posição Cliente");
    // textEdited is emitted for the user's edits and not for setText, so the handler does not call
    // itself. The cursor is put back because setText moves it to the end, which would disturb
    // typing in the middle of the text.
    connect(nota.posicao, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = nota.posicao->cursorPosition();
        nota.posicao->setText(t.toUpper());
        nota.posicao->setCursorPosition(cursor);
    });
}

QString TfrmCobranca_Cheque::codigoInicial() const
{
    // Zero means that no cheque was chosen beforehand, and the form then starts with an empty
    // code.
    return ChequeSelecionado ? QString::number(ChequeSelecionado) : QString();
}

bool TfrmCobranca_Cheque::podeAlterar() const
{
    return DireitosDoFormulario(QStringLiteral("TfrmCobranca_Cheque")).alterar;
}

// An empty code clears the form without a message. Text that is not an int, such as 12A or a
// number too large, gets the typing error, while 0 or a negative number skips the query and is
// reported as not found.
bool TfrmCobranca_Cheque::carregar(const QString &codigo)
{
    bool ok = false;
    const int numero = codigo.toInt(&ok);
    if (!codigo.isEmpty() && !ok) {
        // The previous cheque is dropped as well, so that `carregado` does not go on reporting it
        // under a code that was refused.
        lido_ = {};
        Dialogs::Information(QStringLiteral("ERRO: ATENÇÃO VERIFIQUE A DIGITAÇÃO"));
        return false;
    }
    lido_ = ok && numero > 0 ? LerChequeCobranca(conexao(), EmpresaAtual, numero) : ChequeCobranca{};
    if (!lido_.existe && !codigo.isEmpty())
        Dialogs::Information(QString::fromUtf8(kAvisoRegistroNaoLocalizado));
    return lido_.existe;
}

void TfrmCobranca_Cheque::mostrar()
{
    const ChequeCobranca &ch = lido_;
    lblCheque->setText(ch.cheque);
    // The existence test keeps an empty form from showing "0 - ".
    lblBanco->setText(ch.existe ? QString::number(ch.banco) + QStringLiteral(" - ") + ch.nomeBanco : QString());
    lblAgencia->setText(ch.agencia);
    lblConta->setText(ch.conta);
    lblPedido->setText(ch.pedido ? QString::number(ch.pedido) : QString());
    lblTitular->setText(ch.titular);
    lblEmissao->setText(TextoData(ch.emissao));
    lblVencimento->setText(TextoData(ch.vencimento));
    lblDevolucao->setText(TextoData(ch.devolvidoData));
    lblMotivo->setText(ch.devolvidoAnotacao);
    lblValor->setText(ch.existe ? TextoDinheiro(ch.valor) : QString());
    nota.mostrar(ch.usuarioCobranca, ch.terminalCobranca, ch.dataCobranca, ch.horaCobranca);
    if (!editando()) {
        txtDataCobranca->setText(TextoData(ch.dataCobranca));
        nota.posicao->setText(ch.anotacaoCobranca);
        nota.historico->setPlainText(ch.historicoCobranca);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{txtDataCobranca, nota.posicao})
        w->setEnabled(editando());
    nota.historico->setReadOnly(!editando());
    // Combined with the state the button already has, so the missing right can only switch it off
    // and never enables it where it was disabled.
    cmdAlterar->setEnabled(cmdAlterar->isEnabled() && podeAlterar());
}

// The upper-casing is repeated here because a note loaded from the table and left as it was never
// passed through the textEdited handler.
bool TfrmCobranca_Cheque::gravar()
{
    // the collection date is the day of the save, whatever was typed
    const QString anotacao = nota.posicao->text().trimmed().toUpper();
    const QString historico = nota.historico->toPlainText();
    return salvar([&] { return GravarCobrancaCheque(conexao(), EmpresaAtual, lido_, anotacao, historico, carimbo()); });
}

bool TfrmCobranca_Cheque::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // F3 is checked here as well as on the button, since the key does not go through it. Returning
    // true ends the key without passing it to the base form.
    if (e->key() == Qt::Key_F3 && !podeAlterar())
        return true;
    // New, Delete, Consult and Print do nothing here
    if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_F4 || e->key() == Qt::Key_F7 || e->key() == Qt::Key_F8)
        return true;
    // Enter saves only from the position line during an edit; elsewhere, the history memo
    // included, it goes on to the base form.
    if (enter && editando() && focusWidget() == nota.posicao) {
        Gravar();
        return true;
    }
    return FormNotaCobranca::FormKeyDown(e);
}
