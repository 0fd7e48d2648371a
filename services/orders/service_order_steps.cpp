// The service-order form's steps of an order after its intake: approval,
// receivable, return and invoices. Each runs its routine (order_approval,
// order_invoice) as one transaction and shows what the routine answers.
#include "service_order_form.h"

#include "order_approval.h"
#include "order_invoice.h"
#include "service_invoice_print.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QLabel>
#include <QRegularExpression>

namespace
{

Connection &conexaoPrincipal() { return VIVudorov->CONEXAO; }

// An empty list shows no dialog, so callers can pass on a routine's messages without testing them
// first. The lines go into one dialog, parted by a carriage return; it is a warning unless the
// caller passes false.
void mostrarLinhas(const QStringList &linhas, bool aviso = true)
{
    if (linhas.isEmpty())
        return;
    const QString texto = linhas.join(QLatin1Char('\r'));
    if (aviso)
        Dialogs::Warning(texto);
    else
        Dialogs::Information(texto);
}

} // namespace

// Two ways lead to the same AprovarOS call: inside Grava() when the form is being edited, or
// directly under Executar when it is not. Both leave the answer in r, and both return early on a
// refusal, so everything from AbrirDocumento on can take the approval as done.
void TLCT_SERVICO::MNUAprovarClick()
{
    ClientDataSet &o = Dados();
    if (!o.Active() || o.IsEmpty())
        return;
    const int numero = NumeroDocumento();
    const AutorizacaoPedido quem = AutorizacaoAtual(conexaoPrincipal(), false);
    const QDate hoje = QDate::currentDate();
    ResultadoOS r;
    if (editando()) {
        // the order's pending edits are written first, in the approval's transaction
        tambemAoGravar_ = [&](Connection &c) {
            r = AprovarOS(c, EmpresaAtual, numero, quem, hoje);
            // A refusal comes back as a plain result with ok false. It is turned into an exception
            // here because the save would otherwise take the step as done and keep the edits
            // without the approval.
            if (!r.ok)
                throw DbError(r.mensagem.join(QLatin1Char('\r')), DbError::Kind::Other);
        };
        const bool gravou = Grava();
        // The hook holds references to this method's locals, so it must be emptied before the
        // method returns. Left in place, the next save would run an approval through dangling
        // references.
        tambemAoGravar_ = {};
        if (!gravou)
            return; // the refusal was told by the save
    } else {
        bool feito = false;
        {
            // The inner block ends AguardeProcessando before a message or another form can open.
            AguardeProcessando aguarde;
            feito = Executar([&] { r = AprovarOS(conexaoPrincipal(), EmpresaAtual, numero, quem, hoje); });
        }
        // Two answers are tested in turn: feito tells whether the routine ran to its end, r.ok
        // whether it accepted the order. When feito is false, r holds nothing that could be shown.
        if (!feito)
            return;
        if (!r.ok) {
            mostrarLinhas(r.mensagem);
            if (r.recusa == RecusaOS::OutraEmpresa)
                focarCampo("dbNumero");
            return;
        }
    }
    // The order is opened again by its number so that the form shows what the approval wrote.
    AbrirDocumento(numero);
    for (const QString &a : r.avisos)
        Dialogs::Information(a);
    // told before its receivable opens, as an approved sales order is
    Dialogs::Information(QStringLiteral("Ordem de serviço %1 faturada !!!").arg(numero));
    // A receivable number of zero means there is none to open. AbrirFormulario takes only the
    // form's name, so the selection has to be in ReceberSelecionado before the call.
    if (r.receber > 0) {
        ReceberSelecionado = r.receber;
        AbrirFormulario(QStringLiteral("TLCT_RECEBER"));
    }
}

void TLCT_SERVICO::MNUFinanceiroClick()
{
    ClientDataSet &o = Dados();
    // GerarContasReceberOS gets the order's number and not the form's fields, so an order still
    // being edited is turned away rather than handled without its pending changes.
    if (!o.Active() || o.IsEmpty() || editando())
        return;
    ResultadoOS r;
    const int numero = NumeroDocumento();
    if (!Executar([&] {
            r = GerarContasReceberOS(conexaoPrincipal(), EmpresaAtual, numero,
                                     AutorizacaoAtual(conexaoPrincipal(), false), QDate::currentDate());
        }))
        return;
    if (!r.ok) {
        mostrarLinhas(r.mensagem);
        return;
    }
    ReceberSelecionado = r.receber;
    AbrirFormulario(QStringLiteral("TLCT_RECEBER"));
}

// The question comes before any work on the database, and declining it changes nothing. Accepted
// or refused, the order is then reloaded and the routine's lines are shown; only an accepted
// return goes on to the quick menu.
void TLCT_SERVICO::MNUDevolucaoClick()
{
    ClientDataSet &o = Dados();
    if (!o.Active() || o.IsEmpty() || editando())
        return;
    if (!Dialogs::Confirm(PerguntaDevolucaoOS()))
        return;
    const int numero = NumeroDocumento();
    ResultadoOS r;
    bool feito = false;
    {
        AguardeProcessando aguarde;
        feito = Executar([&] {
            r = DevolucaoOS(conexaoPrincipal(), EmpresaAtual, numero, AutorizacaoAtual(conexaoPrincipal(), false),
                            QDate::currentDate());
        });
    }
    if (!feito)
        return;
    // Reloading first means the message appears over the order's present state.
    AbrirDocumento(numero);
    mostrarLinhas(r.mensagem);
    if (r.ok)
        MostrarMenuRapido();
}

void TLCT_SERVICO::MNUGerarNotaFiscalProdutosServicosClick()
{
    ClientDataSet &o = Dados();
    if (!o.Active() || o.IsEmpty() || editando())
        return;
    // the lines the sale nature's message takes on the invoice form
    CapacidadeNotaOS capacidade;
    // The pattern tries CR LF before the single characters, so a Windows line end counts once:
    // "A", CR LF, "B", LF, "C" gives 3. Trimming keeps blank lines at either end out of the count.
    // Without the label, or with a blank one, linhasMensagem keeps its default.
    if (auto *m = findChild<QLabel *>(QStringLiteral("lblMensagem")); m && !m->text().trimmed().isEmpty())
        capacidade.linhasMensagem =
            int(m->text().trimmed().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).size());
    const int numero = NumeroDocumento();
    ResultadoNotaOS r;
    bool feito = false;
    {
        AguardeProcessando aguarde;
        feito = Executar([&] {
            r = GerarNotaFiscalOS(conexaoPrincipal(), EmpresaAtual, numero, capacidade, UsuarioAtual, NomeTerminal,
                                  QDate::currentDate());
        });
    }
    if (!feito)
        return;
    if (!r.ok) {
        mostrarLinhas(r.mensagem);
        return;
    }
    // One order may yield several invoices. Their numbers are joined as "12, 13" for the plural
    // message, while a single one gets the singular wording.
    QStringList notas;
    for (long long nf : r.notas)
        notas << QString::number(nf);
    Dialogs::Information(notas.size() == 1
                             ? QStringLiteral("Nota fiscal %1 gerada para a ordem de serviço !").arg(notas.front())
                             : QStringLiteral("Notas fiscais %1 geradas para a ordem de serviço !")
                                   .arg(notas.join(QStringLiteral(", "))));
}

void TLCT_SERVICO::MNUAbrirNotaFiscal1Click()
{
    // the order's last invoice not cancelled, else the one generated last
    if (Dados().Active() && !Dados().IsEmpty()) {
        // MAX without GROUP BY returns one row even when no invoice matches, with NULL in it, so
        // the null test is what detects "none found". NumeroNFSaida then keeps the value it had,
        // and the form opens all the same.
        if (const auto r = PrimeiraLinha(conexaoPrincipal(),
                                         "SELECT MAX(NUMERO) FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND OS = :OS AND "
                                         "CANCELADA = 'N'",
                                         {EmpresaAtual, NumeroDocumento()});
            r && !dbvalue::isNull((*r)[0]))
            NumeroNFSaida = int(dbvalue::toInt((*r)[0]));
    }
    AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
}

void TLCT_SERVICO::MNUEmitirNotaFiscalServioModeloAClick() { NFModeloServico(); }

void TLCT_SERVICO::NFModeloServico()
{
    if (!Dados().Active() || Dados().IsEmpty())
        return;
    NotaModeloA nota;
    // The note is read completely before the report is opened, so a read that returns false leaves
    // no report started.
    if (!LerNotaModeloA(conexaoPrincipal(), EmpresaAtual, NumeroDocumento(), nota))
        return;
    TextReport NOTA;
    ConfigurarNotaModeloA(NOTA);
    NOTA.Abrir();
    EscreverNotaModeloA(NOTA, nota);
    try {
        NOTA.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
    }
}
