/*
 * Turns a bank's collection return file into settled instalments and a grid of results. Processar
 * reads the file's lines once, has ConferirBancoRetornoGeral refuse a file of another bank or
 * account, parses the lines into records, makes a title of each record and hands the titles to the
 * page's BaixarComEspera. The bank check and the parsing come before the settlement, so a refused
 * file changes no title. The results are then matched by position with the records they came from,
 * to fill the grid and the message box. The fields, the grid and the settlement call belong to
 * PaginaRetorno; the form adds the choice of layout.
 */
#include "general_return_form.h"

#include "banking/files/remittance_common.h"
#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"
#include "receivables/collection_notes/collection_data.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// the bank a layout's header must name (0: any bank of the company's setups)
int bancoDoLayout(LayoutRetornoGeral layout)
{
    // A nonzero bank is compared with the header's by ConferirBancoRetornoGeral; 0 skips that
    // comparison. Cnab240 falls to the default because its file may come from any bank, which must
    // still be one of the company's setups.
    switch (layout) {
    case LayoutRetornoGeral::Bradesco400:
        return 237;
    case LayoutRetornoGeral::Sicoob240:
        return 756;
    case LayoutRetornoGeral::CrediSIS:
        return 97;
    default:
        return 0;
    }
}

// The instalment of the working company whose title's order has the
// outbound invoice `nf` (not cancelled), by its instalment number; 0 when
// there is none.
long long faturaDaNota(Connection &c, int empresa, const QString &nf, const QString &parcela)
{
    bool okNota = false, okParcela = false;
    const long long nota = nf.trimmed().toLongLong(&okNota);
    // A blank instalment counts as 1 and leaves okParcela false, so the test below looks at the
    // text again before it takes false for a bad number.
    const int numeroParcela = parcela.trimmed().isEmpty() ? 1 : parcela.trimmed().toInt(&okParcela);
    if (!okNota || (!parcela.trimmed().isEmpty() && !okParcela))
        return 0;
    // R.PEDIDO <> 0 keeps titles without an order from joining invoices that have none either.
    // When several instalments match, the ORDER BY makes FIRST 1 give the lowest FATURA each time.
    Query &q = c.prepared(QStringLiteral(
        "SELECT FIRST 1 PA.FATURA FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
        "JOIN NF_SAIDA NF ON NF.EMPRESA = R.EMPRESA AND NF.PEDIDO = R.PEDIDO "
        "WHERE R.EMPRESA = :EMPRESA AND R.PEDIDO <> 0 AND NF.NF = :NF AND NF.MODELO = 36 "
        "AND COALESCE(NF.CANCELADA, 'N') <> 'S' AND PA.PARCELA = :PARCELA ORDER BY PA.FATURA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("NF"), nota);
    q.setParam(QStringLiteral("PARCELA"), numeroParcela);
    q.Open();
    // The value is taken before Close, while the row can still be read.
    const long long fatura = q.IsEmpty() ? 0 : dbvalue::toInt(q.value(QStringLiteral("FATURA")));
    q.Close();
    return fatura;
}

// Builds the grid's situation text from the bank's own text and what the settlement made of the
// title. The note of an earlier settlement stands apart from the outcome, so a title can show
// both; a settled and a refused outcome exclude each other.
QString textoSituacao(const RegistroRetornoGeral &r, const TituloProcessado &t)
{
    QString s = r.situacao;
    if (t.jaRecebido)
        s += QStringLiteral(" - já foi baixado !!!");
    if (t.situacao == SituacaoRetorno::Baixado)
        s += QStringLiteral(" - BAIXA %1").arg(t.baixa);
    else if (t.situacao == SituacaoRetorno::Recusado)
        s += QStringLiteral(" - RECUSADO: ") + t.mensagem;
    return s;
}

} // namespace

void ConferirBancoRetornoGeral(Connection &c, int empresa, LayoutRetornoGeral layout, const QStringList &linhas)
{
    const int banco = BancoDoRetornoGeral(layout, linhas);
    if (!banco)
        return; // a listing, or a file whose records the layout checks
    // A header of bank 1 under the Bradesco layout is refused as "001 ... 237": both numbers are
    // padded to three digits, as banks are written.
    const int esperado = bancoDoLayout(layout);
    if (esperado && banco != esperado)
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo é do banco %1, não do banco %2 do layout escolhido.\n"
                                                  "Nenhum título foi baixado.")
                                       .arg(banco, 3, 10, QLatin1Char('0'))
                                       .arg(esperado, 3, 10, QLatin1Char('0')));
    const IdentificacaoRetorno arquivo = IdentificacaoRetornoGeral(layout, linhas);
    // the file is of one of the company's slip setups of its bank: agency,
    // account and agreement as its header and details give them
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT CODIGO_COBRANCA FROM BOLETO WHERE EMPRESA = :EMPRESA AND BANCO = :BANCO ORDER BY CODIGO_COBRANCA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("BANCO"), banco);
    q.Open();
    // The codes are gathered and the query closed before the loop below, which reads each setup
    // through the same connection.
    std::vector<int> cobrancas;
    for (int i = 0; i < q.RecordCount(); ++i)
        cobrancas.push_back(int(dbvalue::toInt(q.value(QStringLiteral("CODIGO_COBRANCA"), i))));
    q.Close();
    if (cobrancas.empty())
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo é do banco %1, do qual a empresa não tem cobrança "
                                                  "cadastrada.\nNenhum título foi baixado.")
                                       .arg(banco, 3, 10, QLatin1Char('0')));
    QStringList diferencas;
    // One setup that accepts the file is enough and ends the check. A refusal only means trying
    // the next setup; an exception of another type leaves the function at once.
    for (int codigo : cobrancas) {
        try {
            ConferirCabecalhoRetorno(LerBoletoArquivo(c, empresa, codigo), arquivo);
            return;
        } catch (const ArquivoBancoRecusado &e) {
            // Only the first line of each refusal is kept, so that the closing sentence about
            // nothing being settled appears once, at the end of the joined message.
            diferencas << e.mensagem().section(QLatin1Char('\n'), 0, 0);
        }
    }
    if (diferencas.size() == 1)
        throw ArquivoBancoRecusado(diferencas.front() + QStringLiteral("\nNenhum título foi baixado."));
    throw ArquivoBancoRecusado(QStringLiteral("O arquivo não é de nenhuma cobrança do banco %1 da empresa:\n%2\n"
                                              "Nenhum título foi baixado.")
                                   .arg(banco, 3, 10, QLatin1Char('0'))
                                   .arg(diferencas.join(QLatin1Char('\n'))));
}

TfrmRetorno_banco::TfrmRetorno_banco(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmRetorno_banco"));
    setCaption(QStringLiteral("Cobrança"));
    setNavigationKeys(true);

    pagina = new PaginaRetorno("txtArquivo", "txtData", QString(), this);
    pagina->setObjectName(QStringLiteral("pagina"));

    box_banco = new QGroupBox(QStringLiteral("BANCO"), pagina);
    box_banco->setObjectName(QStringLiteral("box_banco"));
    // The buttons share box_banco as parent, which is what makes Qt keep just one of them checked.
    auto radio = [this](const char *nome, const QString &texto) {
        auto *r = new QRadioButton(texto, box_banco);
        r->setObjectName(QLatin1String(nome));
        return r;
    };
    chkBB = radio("chkBB", QStringLiteral("Banco do Brasil"));
    chkBradesco = radio("chkBradesco", QStringLiteral("Bradesco"));
    chkSicoob = radio("chkSicoob", QStringLiteral("SICOOB"));
    chkCrediSIS = radio("chkCrediSIS", QStringLiteral("CrediSIS"));
    chkCNAB240 = radio("chkCNAB240", QStringLiteral("CNAB 240"));
    chkCobrancaSimples = radio("chkCobrancaSimples", QStringLiteral("Cobrança Simples"));
    chkBB->setChecked(true);
    auto *g = new QGridLayout(box_banco);
    QRadioButton *const ordem[] = {chkBB, chkBradesco, chkSicoob, chkCrediSIS, chkCNAB240, chkCobrancaSimples};
    // Fills the box by columns of three: index 3, chkCrediSIS, goes to row 0 of column 1.
    for (int i = 0; i < 6; ++i)
        g->addWidget(ordem[i], i % 3, i / 3);
    pagina->campos->addWidget(box_banco, 0, 4, 4, 1);

    cmdFinalizar = BotaoForm(pagina, "cmdFinalizar", QStringLiteral("&Finalizar"));
    pagina->comandos->addWidget(cmdFinalizar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pagina, 1);
    layout->addWidget(pagina->sb);
    resize(1100, 650);
    setWindowState(windowState() | Qt::WindowMaximized);

    connect(pagina->cmdProcessar, &QPushButton::clicked, this, [this] { Processar(); });
    connect(pagina->cmdExtrato, &QPushButton::clicked, this, [this] { ExtratoBoleto(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmRetorno_banco::FormShow()
{
    pagina->Iniciar();
    pagina->txtConta->setFocus();
    Form::FormShow();
}

// Keys typed in the grid never reach Form::FormKeyDown from here, so the form's own key handling
// does not act on them; Escape is the way back to the account field. Elsewhere the page is offered
// F1 and Enter first, and the base form gets what the page does not take.
bool TfrmRetorno_banco::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (foco == pagina->Boleto) {
        if (e->key() == Qt::Key_Escape) {
            pagina->txtConta->setFocus();
            return true;
        }
        return false; // the grid keeps its keys
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // a code picked in a search waits for Enter to be looked up
    if (e->key() == Qt::Key_F1 && pagina->TeclaF1(foco, false))
        return true;
    if (enter && pagina->TeclaEnter(foco))
        return true;
    return Form::FormKeyDown(e);
}

// Banco do Brasil is the fallback and needs no test of its own. A new radio button needs its test
// here, or it would be read as that listing.
LayoutRetornoGeral TfrmRetorno_banco::layoutEscolhido() const
{
    if (chkBradesco->isChecked())
        return LayoutRetornoGeral::Bradesco400;
    if (chkSicoob->isChecked())
        return LayoutRetornoGeral::Sicoob240;
    if (chkCrediSIS->isChecked())
        return LayoutRetornoGeral::CrediSIS;
    if (chkCNAB240->isChecked())
        return LayoutRetornoGeral::Cnab240;
    if (chkCobrancaSimples->isChecked())
        return LayoutRetornoGeral::CobrancaSimples;
    return LayoutRetornoGeral::BB1719;
}

bool TfrmRetorno_banco::Processar()
{
    const LayoutRetornoGeral layout = layoutEscolhido();
    if (layout == LayoutRetornoGeral::Cnab240)
        pagina->mCritica->clear();
    const QString caminho = pagina->ArquivoRetorno();
    if (caminho.isEmpty())
        return false;
    const bool baixar = pagina->chkBaixar->isChecked();
    const QDate dataDigitada = pagina->dataBaixa();
    // The date is required only for settling. A plain listing goes on without a valid one, since
    // TituloDoRegistro uses it just for records that carry no credit date.
    if (baixar && !dataDigitada.isValid()) {
        Dialogs::Warning(QStringLiteral("Atenção: Data inválida !"));
        pagina->txtData->setFocus();
        return false;
    }
    Connection &c = VIVudorov->CONEXAO;

    // the whole file is read and checked before anything is settled
    std::vector<RegistroRetornoGeral> registros;
    ArquivoDoRetorno arquivo;
    try {
        // The identity, the bank check and the parsing all work on this one reading of the file.
        // The bank is checked before the parsing, so a file of another bank is reported as such
        // and not as a field that fails to convert.
        const QStringList linhas = RegistroFixo::LerLinhasArquivo(caminho);
        arquivo = IdentidadeArquivoRetorno(linhas);
        ConferirBancoRetornoGeral(c, EmpresaAtual, layout, linhas);
        registros = LerRetornoGeral(layout, linhas);
    } catch (const ArquivoBancoRecusado &e) {
        Dialogs::Warning(e.mensagem());
        return false;
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(e.motivo());
        return false;
    } catch (const RegistroFixo::CampoInvalido &e) {
        Dialogs::Error(e.motivo());
        return false;
    } catch (const ConvertError &e) {
        Dialogs::Error(e.message() + QStringLiteral("\nNenhum título foi baixado."));
        return false;
    }

    // the titles for the settlement; a simple-collection record names its
    // instalment by the invoice and instalment of the document field
    std::vector<TituloRetorno> titulos;
    // Runs parallel to titulos: entry i is the record that title i was made from. The pointers go
    // into registros, which must not grow or be reassigned until the grid is filled.
    std::vector<const RegistroRetornoGeral *> deTitulo;
    titulos.reserve(registros.size());
    deTitulo.reserve(registros.size());
    try {
        for (const RegistroRetornoGeral &r : registros) {
            pagina->pnl_msg->setText(r.progresso);
            TituloRetorno t = TituloDoRegistro(layout, r, dataDigitada);
            if (layout == LayoutRetornoGeral::CobrancaSimples) {
                // Records of this listing carry no fatura, so the key set by TituloDoRegistro is
                // empty and is replaced here. A document "1234/2" looks up invoice 1234,
                // instalment 2.
                const long long fatura = faturaDaNota(c, EmpresaAtual, r.notaFiscal, r.parcelaNota);
                // A record without an instalment is reported now and enters neither vector, which
                // keeps their positions equal; it is not sent to the settlement and gets no grid
                // row.
                if (!fatura) {
                    pagina->mCritica->appendPlainText(r.mensagemSemTitulo);
                    continue;
                }
                t.chave = QString::number(fatura);
            }
            if (layout == LayoutRetornoGeral::Cnab240)
                t.historico = QStringLiteral("RECBTO REF FATURA NUMERO :") + r.fatura;
            titulos.push_back(std::move(t));
            deTitulo.push_back(&r);
        }
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return false;
    }

    // Without a result the method ends before LimparGrade, so the grid keeps what it showed.
    const std::optional<ResultadoRetorno> resultado = pagina->BaixarComEspera(titulos, baixar, arquivo, true);
    if (!resultado)
        return false;

    // the grid grows with the file
    pagina->LimparGrade();
    // Counts the rows used so far and is also the index of the next free one.
    int linha = 0;
    for (size_t i = 0; i < resultado->titulos.size(); ++i) {
        const TituloProcessado &t = resultado->titulos[i];
        const RegistroRetornoGeral &r = *deTitulo[i];
        if (!t.fatura) {
            if (!r.mensagemSemTitulo.isEmpty())
                pagina->mCritica->appendPlainText(r.mensagemSemTitulo);
            // With two rows used, a title not found makes the count 3 and leaves row 2 empty; the
            // next title goes to row 3. Layouts that do not set the flag get only the message.
            if (r.avancaLinhaSemTitulo)
                pagina->Boleto->setRowCount(++linha); // an empty row for the title not found
            continue;
        }
        if (!t.notaFiscal && !r.mensagemSemNota.isEmpty())
            pagina->mCritica->appendPlainText(r.mensagemSemNota);
        // In a plain listing an earlier settlement shows only in the grid's situation text. When
        // settling, this message takes the place of the refusal's, so a title gets one of the two.
        if (t.jaRecebido && baixar)
            pagina->mCritica->appendPlainText(QStringLiteral("Fatura :%1, já foi baixada !")
                                          .arg(t.fatura, 7, 10, QLatin1Char('0')));
        else if (t.situacao == SituacaoRetorno::Recusado)
            pagina->mCritica->appendPlainText(t.mensagem);
        // The net amount is the file's, not the settlement's. Paid 102.00 with 2.00 of interest
        // and a fee of 1.50 gives an instalment value of 100.00 and a net of 100.00 + 2.00 - 1.50
        // = 100.50.
        pagina->addBoleto(linha++, r.nossoNumero, t, r.liquido, textoSituacao(r, t));
    }
    // Brings the grid to exactly the rows counted, the empty ones included.
    pagina->Boleto->setRowCount(linha);
    pagina->MostrarTotais(linha);
    pagina->mCritica->appendPlainText(resultado->resumo().section(QLatin1Char('\n'), 0, 0));

    if (layout == LayoutRetornoGeral::Cnab240 || layout == LayoutRetornoGeral::CobrancaSimples)
        Dialogs::Information(QStringLiteral("Concluído !"));
    // Called only after a run that settled; a listing leaves the page as it is.
    if (baixar)
        pagina->TravarAposBaixa();
    return true;
}

void TfrmRetorno_banco::ExtratoBoleto()
{
    if (!pagina->especie()) {
        Dialogs::Warning(QStringLiteral("Informe a espécie de recebimento !"));
        pagina->txtEspecie->setFocus();
        return;
    }
    pagina->ExtratoDoDia(true);
}

// Works by comparison: the bill as read and a changed copy both go to GravarProtesto, which needs
// the first to notice a change made meanwhile.
bool TfrmRetorno_banco::Protestar(long long fatura)
{
    Connection &c = VIVudorov->CONEXAO;
    const FaturaCobranca lida = LerFaturaCobranca(c, EmpresaAtual, fatura);
    if (!lida.existe)
        return false;
    // Change only the copy; lida has to stay as it was read.
    FaturaCobranca nova = lida;
    nova.protesto = QStringLiteral("S");
    nova.protestoData = QDate::currentDate();
    return GravarProtesto(c, EmpresaAtual, lida, nova);
}

[[gnu::cold]] void RegistrarRetornoGeral()
{
    // No form is built here. Each call of the function registered makes a new form without a
    // parent, so its lifetime is up to whoever asked for it.
    FormRegistry::registrar(QStringLiteral("TfrmRetorno_banco"), [] { return new TfrmRetorno_banco; });
}
