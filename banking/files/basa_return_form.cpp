/*
 * Builds the window that shows a BASA return file and answers its buttons. "OK" reads the typed
 * file, fills one group of panels from the first line and the other from each detail record in
 * turn, pausing at a message box. "Extrato" finds the file the same way but passes all lines to
 * LerRecebidosBasa and prints the resulting list. Both start from arquivo() and end without a
 * message when it gives an empty path. The file is read anew on each click, so nothing is carried
 * from one button to the other.
 */
#include "basa_return_form.h"

#include "basa_return.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/report_page.h"
#include "core/report/text_report.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{
QLabel *painel(QWidget *pai, const char *nome)
{
    // The label belongs to `pai`, which deletes it; the form's pointers to the panels own nothing.
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFrameShape(QFrame::StyledPanel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // The panels show text taken from a file. With Qt's automatic format, a value that looks like
    // markup would be rendered instead of shown as it stands.
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(120);
    return l;
}
// a row of labelled panels: caption, panel
void linha(QGridLayout *g, int row, QLabel *rotulo, QLabel *p)
{
    g->addWidget(rotulo, row, 0);
    g->addWidget(p, row, 1);
}
} // namespace

TfrmRetorno_Basa::TfrmRetorno_Basa(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmRetorno_Basa"));
    setCaption(QStringLiteral("Retorno - Banco da Amazonia"));

    pnl_dados = new QWidget(this);
    pnl_dados->setObjectName(QStringLiteral("pnl_dados"));
    auto *gCab = new QGridLayout(pnl_dados);
    // `painel` is the address of a member pointer, because the panel does not exist yet when the
    // table is written. The loop creates the label and stores it through that address, which is
    // how the form's members get their values.
    struct Rotulado {
        QLabel **painel;
        const char *nome;
        const char *rotulo;
    };
    const Rotulado cabecalho[] = {
        {&pnl_codigoregistro, "pnl_codigoregistro", "CODIGO DO REGISTRO"},
        {&pnl_remessa, "pnl_remessa", "CODIGO DA REMESSA"},
        {&pnl_convenio, "pnl_convenio", "CONVENIO"},
        {&pnl_nome_empresa, "pnl_nome_empresa", "NOME DA EMPRESA"},
        {&pnl_codigobanco, "pnl_codigobanco", "CODIGO BANCO"},
        {&pnl_nome_banco, "pnl_nome_banco", "NOME DO BANCO"},
        {&pnl_dataarquivo, "pnl_dataarquivo", "DATA GERECAO DO ARQUIVO"},
        {&pnl_nsa, "pnl_nsa", "NUMERO - NSA"},
        {&pnl_layout, "pnl_layout", "VERSAO LAYOUT"},
    };
    int row = 0;
    // The order of the table is the order on screen: `row++` hands over the current row and then
    // moves on, so the first caption lands in row 0.
    for (const Rotulado &r : cabecalho) {
        *r.painel = painel(pnl_dados, r.nome);
        linha(gCab, row++, new QLabel(QString::fromLatin1(r.rotulo), pnl_dados), *r.painel);
    }

    auto *detalhe = new QWidget(this);
    auto *gDet = new QGridLayout(detalhe);
    const Rotulado campos[] = {
        {&pnl_codigo, "pnl_codigo", "CODIGO DO REGISTRO"},
        {&pnl_agenciacred, "pnl_agenciacred", "IDENTIFICACAO DA AGENCIA CREDITADA"},
        {&pnl_datapagto, "pnl_datapagto", "DATA DO PAGAMENTO"},
        {&pnl_datacredito, "pnl_datacredito", "DATA DO CREDITO"},
        {&pnl_codigobarras, "pnl_codigobarras", "CODIGO DE BARRAS"},
        {&pnl_valor, "pnl_valor", "VALOR RECEBIDO"},
        {&pnl_tarifa, "pnl_tarifa", "VALOR DA TARIFA"},
        {&pnl_registro, "pnl_registro", "NUMERO SEQUENCIAL DO REGISTRO"},
        {&pnl_agencia_arrecada, "pnl_agencia_arrecada", "CODIGO DA AGENCIA ARRECADADORA"},
        {&pnl_forma, "pnl_forma", "FORMA DE ARRECADACAO"},
        {&pnl_reservado, "pnl_reservado", "RESERVADO"},
    };
    // The detail panels have a grid of their own, so the rows count from 0 again.
    row = 0;
    for (const Rotulado &r : campos) {
        *r.painel = painel(detalhe, r.nome);
        auto *rotulo = new QLabel(QString::fromLatin1(r.rotulo), detalhe);
        // Named before `row` moves on, so the captions run from Label1 for the record code to
        // Label11 for the reserved field. A row inserted in the table renumbers the ones after it.
        rotulo->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        linha(gDet, row++, rotulo, *r.painel);
    }

    // Only a suggestion in the field: arquivo() maps whatever is typed to the installation's path
    // before anything is opened.
    txtArquivo = new QLineEdit(QStringLiteral("c:\\basa\\retorno.txt"), this);
    txtArquivo->setObjectName(QStringLiteral("txtArquivo"));
    lblArquivo = new QLabel(QStringLiteral("lblArquivo"), this);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    cmdArquivos = BotaoForm(this, "cmdArquivos", QStringLiteral("..."));
    cmdArquivos->setMaximumWidth(30);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("OK"));
    cmdExtrato = BotaoForm(this, "cmdExtrato", QStringLiteral("Extrato"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Sair"));
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);

    auto *arquivoLinha = new QHBoxLayout;
    arquivoLinha->addWidget(txtArquivo, 1);
    arquivoLinha->addWidget(lblArquivo);
    arquivoLinha->addWidget(cmdArquivos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdExtrato);
    botoes->addWidget(cmdSair);
    auto *paineis = new QHBoxLayout;
    paineis->addWidget(pnl_dados);
    paineis->addWidget(detalhe, 1);
    // Created on the form itself, this layout becomes the form's own. The three rows were made
    // without a parent and get theirs from addLayout; one left out would neither place its widgets
    // nor be deleted.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(paineis, 1);
    layout->addLayout(arquivoLinha);
    layout->addLayout(botoes);
    layout->addWidget(SB);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdExtrato, &QPushButton::clicked, this, [this] { cmdExtratoClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    connect(cmdArquivos, &QPushButton::clicked, this, [this] {
        // Emptied first, so that a choice left by an earlier search is not taken for this one.
        // When the explorer closes without a choice the value stays empty and the typed path is
        // kept. Reading it right after the call relies on AbrirFormulario returning only once the
        // explorer is done.
        RetornoPesquisa.clear();
        AbrirFormulario(QStringLiteral("TFileExplorer"));
        if (!RetornoPesquisa.isEmpty())
            txtArquivo->setText(RetornoPesquisa);
    });
}

QString TfrmRetorno_Basa::arquivo() const
{
    const QString nome = txtArquivo->text().trimmed();
    const QString caminho = nome.isEmpty() ? QString() : Deployment::current().mapTypedPath(nome);
    // A blank field, a missing file and a folder all give the same empty result, so the callers
    // need a single test.
    return !caminho.isEmpty() && QFileInfo(caminho).isFile() ? caminho : QString();
}

void TfrmRetorno_Basa::cmdOKClick()
{
    const QString caminho = arquivo();
    if (caminho.isEmpty())
        return;
    QStringList linhas;
    try {
        linhas = RegistroFixo::LerLinhasArquivo(caminho);
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(e.motivo());
        return;
    }
    // An empty file has no first line, and front() may not be called on an empty list.
    if (linhas.isEmpty())
        return;
    const CabecalhoBasa h = LerCabecalhoBasa(linhas.front());
    const std::pair<QLabel *, QString> cab[] = {
        {pnl_codigoregistro, h.codigoRegistro}, {pnl_remessa, h.remessa},       {pnl_convenio, h.convenio},
        {pnl_nome_empresa, h.nomeEmpresa},      {pnl_codigobanco, h.codigoBanco}, {pnl_nome_banco, h.nomeBanco},
        {pnl_dataarquivo, h.dataArquivo},       {pnl_nsa, h.nsa},               {pnl_layout, h.layout},
    };
    for (const auto &[p, texto] : cab)
        p->setText(texto);
    // Starts after the header line; trailers and other records fail the "G" test. Unlike the
    // printed list, a short record is still shown here, with its last fields cut or empty.
    for (int i = 1; i < linhas.size(); ++i) {
        if (!LinhaDetalheBasa(linhas[i]))
            continue;
        const DetalheBasa d = LerDetalheBasa(linhas[i]);
        const std::pair<QLabel *, QString> det[] = {
            {pnl_codigo, d.codigo},
            {pnl_agenciacred, d.agenciaCreditada},
            {pnl_datapagto, d.dataPagamento},
            {pnl_datacredito, d.dataCredito},
            {pnl_codigobarras, d.codigoBarras},
            {pnl_valor, d.valor},
            {pnl_tarifa, d.tarifa},
            {pnl_registro, d.registro},
            {pnl_agencia_arrecada, d.agenciaArrecadadora},
            {pnl_forma, d.forma},
            {pnl_reservado, d.reservado},
        };
        for (const auto &[p, texto] : det)
            p->setText(texto);
        // The box is the pause between records: the panels keep the current one until it is
        // closed, then the next overwrites them. Three detail records mean three boxes, and the
        // last record stays on the panels.
        Dialogs::Information(QStringLiteral("Proximo"));
    }
}

void TfrmRetorno_Basa::EmitirExtrato()
{
    const QString caminho = arquivo();
    if (caminho.isEmpty())
        return;
    // Conversion, file, report and database failures each end in a message box; an exception of
    // another type leaves this method.
    try {
        // The whole file is read and matched before the report object exists, so a refused record
        // stops the run with nothing printed. A list without titles is still printed.
        const std::vector<RecebidoBasa> recebidos =
            LerRecebidosBasa(VIVudorov->CONEXAO, EmpresaAtual, RegistroFixo::LerLinhasArquivo(caminho));
        TextReport Extrato;
        // The heading is a temporary that lives until this call returns. That is long enough for
        // the page callback that refers to it, because the report is opened and closed inside the
        // call.
        ImprimirExtratoBasa(Extrato, {EmpresaFantasia, QDate::currentDate()}, recebidos);
    } catch (const ConvertError &e) {
        Dialogs::Error(e.message());
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(e.motivo());
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    }
}

// Hands over a factory under the form's name, so no window is created here. It has to run before
// the form is opened by that name.
[[gnu::cold]] void RegistrarRetornoBasa()
{
    FormRegistry::registrar(QStringLiteral("TfrmRetorno_Basa"), [] { return new TfrmRetorno_Basa; });
}
