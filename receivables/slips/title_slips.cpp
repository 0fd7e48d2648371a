// The bank slips of the receivable title form: the setup given to the
// title's instalments, the slip of the current instalment on the preview,
// the printed run, the slip pictures with their e-mail, and the dot-matrix
// slips.
#include "receivables/title_form.h"

#include "dot_matrix_slips.h"
#include "slip_preparation.h"

#include "banking/slipkit/slip_error.h"
#include "banking/slips/slip_page.h"

#include "core/access/form_launcher.h"
#include "core/data/clientdataset.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QLayout>
#include <QPushButton>

#include <algorithm>

namespace {

void avisarErro(const ErroBoleto &e) { Dialogs::Warning(e.mensagem()); }

// The e-mail form is opened by name and receives no arguments, so the message travels through
// these shared variables, and all of them must be set before AbrirFormulario. The second
// attachment is also written when empty, which clears a value left by an earlier message.
void prepararEmail(const QString &mensagem, const QString &anexo1, const QString &anexo2, const QString &destino)
{
    EmailRemetente = EmpresaEmail.trimmed().isEmpty() ? EmpresaFantasia : EmpresaEmail.trimmed();
    EmailDestinatario = destino;
    EmailMensagem = mensagem;
    // Read once, so the date and the time in the subject belong to the same moment even around
    // midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    EmailAssunto = QStringLiteral("Emissão de Boleto ") + agora.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral("  -  ") + agora.toString(QStringLiteral("HH:mm"));
    EmailAnexo1 = anexo1;
    EmailAnexo2 = anexo2;
    AbrirFormulario(QStringLiteral("TfrmEnviarEmail"));
}

} // namespace

void TLCT_RECEBER::montarBotoesBoleto()
{
    cmdBoleto = BotaoNoPainel(QStringLiteral("pnlRodape"), QStringLiteral("cmdBoleto"), QStringLiteral("Imprimir &Boleto"));
    cmdGerarImagem = BotaoNoPainel(QStringLiteral("pnlRodape"), QStringLiteral("cmdGerarImagem"),
                                   QStringLiteral("Gerar Imagem Boleto JPG"));
    cmdImagemTodas = BotaoNoPainel(QStringLiteral("pnlRodape"), QStringLiteral("cmdImagemTodas"),
                                   QStringLiteral("Gerar Imagem Todas Parcelas"));
    connect(cmdBoleto, &QPushButton::clicked, this, [this] { cmdBoletoClick(); });
    connect(cmdGerarImagem, &QPushButton::clicked, this, [this] { cmdGerarImagemClick(); });
    connect(cmdImagemTodas, &QPushButton::clicked, this, [this] { cmdImagemTodasClick(); });
}

// Returns 0 when the grid is closed, empty or on a row without a number. The callers that check it
// treat 0 as "nothing selected" and stop quietly.
int TLCT_RECEBER::faturaAtual()
{
    if (!PARCELA.Active() || PARCELA.IsEmpty())
        return 0;
    const Field &f = PARCELA.FieldByName(QStringLiteral("FATURA"));
    return f.IsNull() ? 0 : int(f.AsInteger());
}

// Completes the rows of LerParcelasBoleto with the collection fee, looked up by each instalment's
// own code because instalments of one title may use different setups. Where no setup is found, the
// fee stays zero.
std::vector<ParcelaBoleto> TLCT_RECEBER::parcelasBoleto()
{
    auto parcelas = LerParcelasBoleto(conexao(), EmpresaAtual, receberAtual(), NumeroNFTitulo, ChaveNFeTitulo);
    for (ParcelaBoleto &p : parcelas)
        if (const auto s = LerSetupBoleto(conexao(), EmpresaAtual, p.codigoCobranca))
            p.taxa = s->taxaCobranca;
    return parcelas;
}

void TLCT_RECEBER::GerarBoletos()
{
    const int receber = receberAtual();
    if (receber == 0)
        return;
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_BOLETO"));
    activateWindow();
    // a search left without a pick changes nothing
    if (codigo.isEmpty())
        return;
    // Reopening the title below loads the instalments again and loses the current row, so its
    // position is remembered here and restored if it still exists.
    const int atual = PARCELA.RecNo();
    // If the chosen code has no setup in this company, the lookup gives none, and
    // AtribuirSetupBoleto then clears the code and bank of every instalment.
    AtribuirSetupBoleto(conexao(), EmpresaAtual, receber, LerSetupBoleto(conexao(), EmpresaAtual, codigo.toInt()));
    AbrirTitulo(receber);
    if (atual > 0 && atual <= PARCELA.RecordCount())
        PARCELA.setRecNo(atual);
    dbgParcela->setFocus();
}

// Builds gbTitulo1 for the instalment the grid stands on, reading the data from the database and
// not from the grid. The old title is dropped first, so after a false result there is no title,
// and callers may use gbTitulo1 only when this returns true.
bool TLCT_RECEBER::PreparaTitulo(int banco)
{
    gbTitulo1.reset();
    const int fatura = faturaAtual();
    const auto parcelas = parcelasBoleto();
    const auto p = std::find_if(parcelas.begin(), parcelas.end(), [&](const ParcelaBoleto &x) { return x.fatura == fatura; });
    if (p == parcelas.end())
        return false;
    const auto setup = LerSetupBoleto(conexao(), EmpresaAtual, p->codigoCobranca);
    if (!setup)
        return false;
    try {
        gbTitulo1 = PrepararTituloBoleto(*p, *setup, banco);
    } catch (const ErroBoleto &e) {
        avisarErro(e);
        return false;
    }
    return true;
}

void TLCT_RECEBER::cmdBoletoClick()
{
    // The slip is built from the stored rows, so changes not yet saved would be missing from it.
    if (editando()) {
        Dialogs::Information(QStringLiteral("Grave as informações !"));
        return;
    }
    if (faturaAtual() == 0)
        return;
    const int banco = int(PARCELA.FieldByName(QStringLiteral("BANCO")).AsInteger());
    if (banco == 0) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do banco !!!"));
        // Lets the user choose a setup, but does not go on to the slip; the button has to be
        // pressed again once the bank has been assigned.
        GerarBoletos();
        return;
    }
    const int cobranca = int(PARCELA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger());
    if (!LerSetupBoleto(conexao(), EmpresaAtual, cobranca)) {
        Dialogs::Warning(QStringLiteral("Atenção: Numeração de boleto não cadastrada no sistema !"));
        return;
    }
    if (PreparaTitulo(banco)) {
        try {
            VisualizarBoleto(*gbTitulo1);
        } catch (const ErroBoleto &e) {
            avisarErro(e);
        }
    }
    // Moves on even if the slip could not be made, so repeated presses walk through the
    // instalments. The early returns above leave the row where it was.
    if (PARCELA.RecNo() < PARCELA.RecordCount())
        PARCELA.Next();
}

// Prints from the current instalment to the last. A missing bank or setup on the starting row
// cancels the run, whereas on a later row it only skips that instalment. The grid is left on the
// last row.
void TLCT_RECEBER::ImprimirBoletos()
{
    if (faturaAtual() == 0)
        return;
    const QString naoCadastrada = QStringLiteral("Atenção: Numeração do Boleto não cadastrada no sistema !");
    if (PARCELA.FieldByName(QStringLiteral("BANCO")).AsInteger() == 0) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do banco !"));
        return;
    }
    if (!LerSetupBoleto(conexao(), EmpresaAtual, int(PARCELA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger()))) {
        Dialogs::Warning(naoCadastrada);
        return;
    }
    for (int r = PARCELA.RecNo(); r <= PARCELA.RecordCount(); ++r) {
        // The grid itself has to move, because PreparaTitulo takes the instalment from the current
        // row. Record numbers start at 1, so the loop includes RecordCount.
        PARCELA.setRecNo(r);
        const int banco = int(PARCELA.FieldByName(QStringLiteral("BANCO")).AsInteger());
        if (banco == 0)
            continue;
        if (!LerSetupBoleto(conexao(), EmpresaAtual, int(PARCELA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger()))) {
            Dialogs::Warning(naoCadastrada);
            continue;
        }
        if (!PreparaTitulo(banco))
            continue;
        try {
            ImprimirBoleto(*gbTitulo1);
        } catch (const ErroBoleto &e) {
            avisarErro(e);
        }
    }
    Dialogs::Information(QStringLiteral("CONCLUIDO !!!"));
}

// The file is named after fatura, but the picture shows the grid's current row, so the caller must
// have the grid on that same instalment. On success gbTitulo1 still holds the title, which
// cmdImagemTodasClick then takes over.
bool TLCT_RECEBER::salvarImagem(int fatura, QString &arquivo)
{
    arquivo = QDir::toNativeSeparators(ArquivoImagemBoleto(fatura));
    const int banco = int(PARCELA.FieldByName(QStringLiteral("BANCO")).AsInteger());
    if (!PreparaTitulo(banco))
        return false;
    try {
        const QImage imagem = GerarImagemBoleto(*gbTitulo1, ResolucaoImagemBoleto);
        // the folder is made when missing; a bitmap under the ".jpg" name
        // the other programs look for
        QDir().mkpath(PastaImagensBoleto());
        if (!imagem.save(ArquivoImagemBoleto(fatura), "BMP")) {
            Dialogs::Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\" !!!").arg(arquivo));
            return false;
        }
    } catch (const ErroBoleto &e) {
        avisarErro(e);
        return false;
    }
    return true;
}

void TLCT_RECEBER::cmdGerarImagemClick()
{
    const int fatura = faturaAtual();
    if (fatura == 0 || PARCELA.FieldByName(QStringLiteral("BANCO")).AsInteger() == 0)
        return;
    if (!LerSetupBoleto(conexao(), EmpresaAtual, int(PARCELA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger()))) {
        Dialogs::Warning(QStringLiteral("Atenção: Numeração do Boleto não cadastrada no sistema !"));
        return;
    }
    QString arquivo;
    if (!salvarImagem(fatura, arquivo))
        return;
    if (!Dialogs::Confirm(QStringLiteral("Deseja enviar \rBoleto:") + arquivo + QStringLiteral("\r\rno email do cliente")))
        return;
    const auto parcelas = parcelasBoleto();
    // All instalments belong to one title and so to one customer, which makes the first row's
    // address valid for whichever instalment is current.
    prepararEmail(QStringLiteral("Segue anexo"), arquivo, QString(), parcelas.empty() ? QString() : parcelas.front().email);
    activateWindow();
}

// Saves one picture per instalment and keeps each prepared title, so that the PDF can be built
// from the titles without preparing them again. Rows without a bank or setup are skipped, but a
// picture that fails ends the whole run before any e-mail, leaving the files already written in
// the folder.
void TLCT_RECEBER::cmdImagemTodasClick()
{
    if (PARCELA.IsEmpty())
        return;
    QStringList nomes;
    std::vector<std::unique_ptr<TgbTitulo>> titulos;
    for (int r = 1; r <= PARCELA.RecordCount(); ++r) {
        PARCELA.setRecNo(r);
        if (PARCELA.FieldByName(QStringLiteral("BANCO")).AsInteger() == 0)
            continue;
        if (!LerSetupBoleto(conexao(), EmpresaAtual, int(PARCELA.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger()))) {
            Dialogs::Warning(QStringLiteral("Atenção: Numeração do Boleto não cadastrada no sistema !"));
            continue;
        }
        QString arquivo;
        if (!salvarImagem(faturaAtual(), arquivo))
            return;
        nomes << arquivo;
        // The title is moved out because the next PreparaTitulo call resets gbTitulo1 and would
        // destroy it.
        titulos.push_back(std::move(gbTitulo1));
    }
    if (titulos.empty())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Deseja enviar no email do cliente ?")))
        return;
    // the slips go with the message: every instalment's slip as a page of one PDF
    const QString pdf = QDir(PastaImagensBoleto()).filePath(QStringLiteral("boletos%1.pdf").arg(receberAtual()));
    // Holds plain pointers into titulos, which keeps ownership, so titulos must stay alive and
    // unchanged until the PDF has been written.
    std::vector<const TgbTitulo *> paginas;
    for (const auto &t : titulos)
        paginas.push_back(t.get());
    try {
        GerarPDFBoletos(paginas, pdf);
    } catch (const ErroBoleto &e) {
        avisarErro(e);
        return;
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
        return;
    }
    const auto parcelas = parcelasBoleto();
    // The picture paths are only listed in the message text, separated by semicolons; the PDF is
    // the one attachment.
    prepararEmail(QStringLiteral("Segue anexo\r") + nomes.join(QLatin1Char(';')), QDir::toNativeSeparators(pdf), QString(),
                  parcelas.empty() ? QString() : parcelas.front().email);
    activateWindow();
}

// The check itself is the global function of the same name, which needs the leading :: because
// this method hides it. When it passes, the grid moves to the last instalment.
bool TLCT_RECEBER::ValidarBoletos()
{
    const bool ok = ::ValidarBoletos(parcelasBoleto());
    if (ok && PARCELA.Active() && !PARCELA.IsEmpty())
        PARCELA.Last();
    return ok;
}

void TLCT_RECEBER::MNUAEmitirBoletoBancarioClick()
{
    if (!ValidarBoletos()) {
        Dialogs::Information(QStringLiteral("Atenção: Verifique a Sequencia dos Boletos !!!"));
        return;
    }
    const auto parcelas = parcelasBoleto();
    if (parcelas.empty())
        return;
    // The last instalment's bank decides the layout for the whole run. If that bank has no
    // dot-matrix slip, the command ends without a message.
    const int banco = parcelas.back().banco;
    if (!BancoComBoletoMatricial(banco))
        return;
    BOLETO = std::make_unique<TextReport>();
    // The setup is looked up through this function for the instalment passed in, so instalments on
    // different setups can share one report. The report is closed only after all of them have been
    // handed over.
    EmitirBoletosMatriciais(*BOLETO, banco, parcelas, [this](const ParcelaBoleto &p) {
        return LerSetupBoleto(conexao(), EmpresaAtual, p.codigoCobranca);
    });
    BOLETO->Fechar();
}
