/*
 * Produces the GIAM file in two steps. Enter in the year box checks the period, reads the
 * registration, assessment and adjustments, shows the amounts and stores the data with the
 * period's dates in the form. Gerar then adds the CFOP totals to a copy of that data, builds the
 * lines and writes them to the typed folder. Editing the month or the year disables Gerar, so the
 * second step works on a period that has been read.
 */
#include "giam_form.h"

#include "giam_data.h"

#include "taxbooks/period/fiscal_period.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/forms/export_folder.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace
{

// Does nothing when there is no wait window or it has no label, so callers need not check.
void statusEspera(const QString &texto)
{
    if (Processando && Processando->lblStatus)
        Processando->lblStatus->setText(texto);
}

} // namespace

TfrmGiam::TfrmGiam(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmGiam"));
    setCaption(QStringLiteral("GIAM"));
    setNavigationKeys(true);

    txtMes = ComNome(new QLineEdit(this), "txtMes");
    txtMes->setMaxLength(2);
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    txtAno->setMaxLength(4);
    chkRetificadora = ComNome(new QCheckBox(QStringLiteral("Retificadora"), this), "chkRetificadora");
    txtPasta = ComNome(new QLineEdit(QStringLiteral("C:\\GIAM"), this), "txtPasta");
    upperCaseAsTyped(txtPasta);
    // Shown until a period has been read; txtAnoKeyPress then replaces it with the real name,
    // which cmdGerarClick takes from this box.
    txtArquivo = ComNome(new QLineEdit(QStringLiteral("GIAM.TXT"), this), "txtArquivo");
    txtArquivo->setReadOnly(true);
    txtArquivo->setFocusPolicy(Qt::NoFocus);

    tabGiam = ComNome(new QTabWidget(this), "tabGiam");
    tabGiam->setFocusPolicy(Qt::NoFocus);
    auto *apuracao = new QWidget(tabGiam);
    auto *campos = new QFormLayout(apuracao);
    // Each row holds the address of a member pointer, so the loop below can create the box and
    // store it in the member at once. A box left out of this table would stay unset and break
    // txtAnoKeyPress, which fills all nine.
    const struct {
        QLineEdit **caixa;
        const char *nome, *rotulo;
    } caixas[] = {
        {&txtCreditoPeriodo, "txtCreditoPeriodo", "Crédito do periodo (CAMPO 4663)"},
        {&txtOutrosCreditos, "txtOutrosCreditos", "Outros créditos"},
        {&txtEstornoDebitos, "txtEstornoDebitos", "Estorno de débitos"},
        {&txtSaldoAnterior, "txtSaldoAnterior", "Saldo credor periodo anterior"},
        {&txtTotalCreditos, "txtTotalCreditos", "Total dos créditos do periodo (CAMPOS 8893+8907+8915+8923+8924)"},
        {&txtDebitosPeriodo, "txtDebitosPeriodo", "Débitos do periodo (CAMPO 8869)"},
        {&txtOutrosDebitos, "txtOutrosDebitos", "Outros débitos"},
        {&txtEstornoCreditos, "txtEstornoCreditos", "Estorno de créditos"},
        {&txtTotalDebitos, "txtTotalDebitos", "Total dos débitos do periodo (CAMPOS 8904+8958+8966)"},
    };
    for (const auto &c : caixas) {
        *c.caixa = ComNome(new QLineEdit(apuracao), c.nome);
        (*c.caixa)->setReadOnly(true);
        (*c.caixa)->setFocusPolicy(Qt::NoFocus);
        (*c.caixa)->setAlignment(Qt::AlignRight);
        campos->addRow(QString::fromUtf8(c.rotulo), *c.caixa);
    }
    tabGiam->addTab(apuracao, QStringLiteral("Apuração"));
    for (const char *aba : {"Informações Complementares", "Estoque", "Contador"})
        tabGiam->addTab(new QWidget(tabGiam), QString::fromUtf8(aba));

    cmdGerar = BotaoForm(this, "cmdGerar", QStringLiteral("&Gerar"), false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    SB = ComNome(new QStatusBar(this), "SB");
    SB->setSizeGripEnabled(false);
    SB->addWidget(new QLabel(QStringLiteral("F10 - Ferramentas"), SB), 1);

    MNURapido = ComNome(new QMenu(this), "MNURapido");
    // The class name is copied into the inner lambda because that one runs on a later click, long
    // after this helper is gone. Forms are opened by registered name, so their headers are not
    // needed here.
    const auto item = [this](const char *nome, const char *texto, const char *classe) {
        QAction *a = MNURapido->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        if (classe)
            connect(a, &QAction::triggered, this, [c = QString::fromLatin1(classe)] { AbrirFormulario(c); });
    };
    item("MNURegistroEntrada1", "&A - Registro Entrada", "TRELREGISTRO_ENTRADA");
    item("MNURegistroSaida", "&B - Registro Saida", "TRELREGISTRO_SAIDA");
    item("MNUAjustes", "&C - Ajustes", "TLCT_IMPOSTO");
    item("MNUDiferencialAliquotas", "&D - Diferencial Aliquotas", nullptr);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Mês"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Ano"), this), 0, 1);
    g->addWidget(txtMes, 1, 0);
    g->addWidget(txtAno, 1, 1);
    g->addWidget(chkRetificadora, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Pasta"), this), 2, 0);
    g->addWidget(txtPasta, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 4, 0);
    g->addWidget(txtArquivo, 5, 0, 1, 3);
    g->addWidget(tabGiam, 6, 0, 1, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdGerar);
    botoes->addWidget(cmdSair);
    g->addLayout(botoes, 7, 0, 1, 3);
    g->addWidget(SB, 8, 0, 1, 3);
    resize(640, 480);

    // the file follows the period of the last Enter in the year
    for (QLineEdit *e : {txtMes, txtAno})
        connect(e, &QLineEdit::textEdited, this, [this] { cmdGerar->setEnabled(false); });
    connect(cmdGerar, &QPushButton::clicked, this, &TfrmGiam::cmdGerarClick);
    connect(cmdSair, &QPushButton::clicked, this, &TfrmGiam::cmdSairClick);
}

// Read from the box at each call, so a folder typed after the period was read is the one used for
// writing.
QString TfrmGiam::pasta() const { return Deployment::current().mapTypedPath(txtPasta->text().trimmed()); }

void TfrmGiam::FormShow()
{
    Form::FormShow();
    // setText does not emit textEdited, so filling the boxes here does not run the handlers that
    // disable Gerar.
    txtMes->setText(MesCompetencia);
    txtAno->setText(AnoCompetencia);
    ConfirmarPastaExportacao(pasta());
    txtMes->setFocus();
}

// F10 is consumed here. Enter in the year box runs the read first and still goes on to the base
// class, so the form's ordinary key handling also sees it. Qt reports the main and the keypad
// Enter as different keys, hence the two tests.
bool TfrmGiam::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        // popup takes screen coordinates, so the menu opens at the same place on the screen
        // wherever the window stands.
        MNURapido->popup(QPoint(500, 120));
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtAno)
        txtAnoKeyPress();
    return Form::FormKeyDown(e);
}

// Works on a local DadosGIAM and hands it to the form at the very end, so a failed read never
// leaves a mixture of two periods in the members.
void TfrmGiam::txtAnoKeyPress()
{
    const std::optional<Competencia> c = CalcularCompetencia(txtMes->text(), txtAno->text());
    if (!c) {
        cmdGerar->setEnabled(false);
        Dialogs::Warning(QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !"));
        return;
    }
    Connection &conexao = VIVudorov->CONEXAO;
    DadosGIAM d;
    // The normalised month and year are used for the queries and the records, while the file name
    // further down takes the year as typed.
    d.mes = c->mes.toInt();
    d.ano = c->ano.toInt();
    const QDate inicio = QDate::fromString(c->dataInicial, QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(c->dataFinal, QStringLiteral("dd/MM/yyyy"));
    try {
        d.inscricao = InscricaoEmpresaGIAM(conexao, EmpresaAtual);
        d.apuracao = LerApuracaoGIAM(conexao, EmpresaAtual, d.mes, d.ano);
        d.ajustes = LerAjustesGIAM(conexao, EmpresaAtual, inicio, fim);
    } catch (const DbError &e) {
        // The stored data and the button stay as they were. If the period was edited, the button
        // is already disabled, so the failed read cannot be followed by a file for it.
        Dialogs::Error(e.message());
        return;
    }
    // A notice, not a stop: the boxes then show default amounts and the file can still be
    // generated.
    if (!d.apuracao)
        Dialogs::Information(QStringLiteral("Apuração não encontrada !!!"));
    const ApuracaoGIAM a = d.apuracao.value_or(ApuracaoGIAM{});
    const QString mascara = QStringLiteral("###,###,##0.00");
    // The two totals come from columns of the assessment row and are not added up from the boxes
    // above them.
    const std::pair<QLineEdit *, Decimal> valores[] = {
        {txtCreditoPeriodo, a.entradaImposto}, {txtOutrosCreditos, a.outrosCreditos},
        {txtEstornoDebitos, a.estornoDebitos}, {txtSaldoAnterior, a.saldoAnterior},
        {txtTotalCreditos, a.credorFinal},     {txtDebitosPeriodo, a.saidaImposto},
        {txtOutrosDebitos, a.outrosDebitos},   {txtEstornoCreditos, a.estornoCreditos},
        {txtTotalDebitos, a.devedorPeriodo}};
    for (const auto &[caixa, valor] : valores)
        caixa->setText(FormatFloat(mascara, valor));
    txtArquivo->setText(NomeArquivoGIAM(d.inscricao, txtAno->text().trimmed(), d.mes).toUpper());
    // The data and its two dates belong together: cmdGerarClick reads the CFOP totals between
    // these dates and writes them beside this data. The button is enabled after all three are set.
    dados_ = d;
    inicio_ = inicio;
    fim_ = fim;
    cmdGerar->setEnabled(true);
}

void TfrmGiam::cmdGerarClick()
{
    // A disabled button emits no click, but this method is public and can be called directly;
    // without the test it could run on data of another period or on none.
    if (!cmdGerar->isEnabled())
        return;
    const QString caminho = QDir(pasta()).filePath(txtArquivo->text());
    QString erro;
    // Failures are kept in erro and invalida rather than shown at once, so the block below can end
    // and release the wait window before a dialog opens.
    bool invalida = false;
    {
        AguardeProcessando aguarde;
        statusEspera(QStringLiteral("Processando... Entradas..."));
        try {
            // The totals go into a copy, so dados_ stays as the period read left it and a second
            // click reads the book rows afresh.
            DadosGIAM d = dados_;
            LerTotaisGIAM(VIVudorov->CONEXAO, EmpresaAtual, inicio_, fim_, d);
            statusEspera(QStringLiteral("Concluido..."));
            // All lines exist before the output file is opened, so a wrong DARE or a value that
            // does not fit creates no file.
            const QStringList linhas = LinhasGIAM(d);
            RegistroFixo::ArquivoSaida arquivo(caminho);
            for (const QString &l : linhas)
                arquivo.gravar(l);
            // Closed inside the try block, so an ArquivoInvalido thrown while finishing the file
            // is reported like one from writing.
            arquivo.fechar();
        } catch (const GIAMInvalida &e) {
            erro = e.motivo();
            // Sets this case apart: its message already tells the user what to correct and is
            // shown as it stands, while the other failures are shown as errors with the "não
            // gerado" text around them.
            invalida = true;
        } catch (const RegistroFixo::CampoInvalido &e) {
            erro = e.motivo();
        } catch (const RegistroFixo::ArquivoInvalido &e) {
            erro = e.motivo();
        } catch (const DbError &e) {
            erro = e.message();
        }
    }
    if (invalida) {
        Dialogs::Information(erro);
        return;
    }
    if (!erro.isEmpty()) {
        Dialogs::Error(QStringLiteral("Arquivo GIAM não gerado: %1 !!!").arg(erro));
        return;
    }
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

void TfrmGiam::cmdSairClick() { Close(); }

// Registers a factory under the class name; the form is created when the factory is called, not at
// registration.
[[gnu::cold]] void RegistrarGiam()
{
    FormRegistry::registrar(QStringLiteral("TfrmGiam"), [] { return new TfrmGiam; });
}
