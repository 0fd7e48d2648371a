/*
 * Makes and checks the SINCO audit files for a typed date range. TfrmAuditor only leads to
 * TfrmSINCO, where OK goes from Periodo to Sinco::GerarArquivos, keeps the outcome in resultado_
 * and ends in Imprimir, while the validation button runs the inbound and the outbound check and
 * adds their findings to mErro. Both runs take place in the user-interface thread, and their
 * progress callbacks process events to keep the window painted. Database errors in a check are
 * turned into a message by cmdValidadeClick, not by the check methods themselves.
 */
#include "taxbooks/sinco/sinco_form.h"

#include "taxbooks/sinco/sinco_summary.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// FormShow and cmdOKClick both take the folder from here, so the one created on opening is the one
// written to; mapDriveC fits the drive path to the current deployment.
QString PastaSinco() { return Deployment::current().mapDriveC(QStringLiteral("c:\\sinco\\")); }

// The format has to match the input mask of the fields. A half-filled field, or a day such as
// 31/02/2024, gives an invalid QDate, which Periodo passes on to the range check.
QDate DataDigitada(const QLineEdit *e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

TfrmAuditor::TfrmAuditor(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmAuditor"));
    setCaption(QStringLiteral("Auditoria Digital"));
    setNavigationKeys(true);
    auto *grupo = ComNome(new QGroupBox(this), "GroupBox1");
    cmdIN86 = BotaoForm(grupo, "cmdIN86", QStringLiteral("IN/86"));
    auto *g = new QHBoxLayout(grupo);
    g->addWidget(cmdIN86);
    SB = ComNome(new QStatusBar(this), "SB");
    SB->setSizeGripEnabled(false);
    auto *root = new QVBoxLayout(this);
    root->addWidget(grupo);
    root->addWidget(SB);
    connect(cmdIN86, &QPushButton::clicked, this, &TfrmAuditor::cmdIN86Click);
}

// Opened by its registered name, so RegistrarSinco must have run before the click.
void TfrmAuditor::cmdIN86Click() { AbrirFormulario(QStringLiteral("TfrmSINCO")); }

TfrmSINCO::TfrmSINCO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmSINCO"));
    setCaption(QStringLiteral("SINCO"));
    setNavigationKeys(true);
    const auto data = [this](const char *nome) {
        auto *e = ComNome(new QLineEdit(this), nome);
        // Each 9 asks for a digit and "_" marks an open place. The slashes belong to the text, so
        // an untouched field reads "//" and not an empty string.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        return e;
    };
    txtDTInicial = data("txtDTInicial");
    txtDTFinal = data("txtDTFinal");
    // For display only: the run takes its folder from PastaSinco and does not read this field
    // back.
    txtArquivo = ComNome(new QLineEdit(QStringLiteral("C:\\SINCO"), this), "txtArquivo");
    txtArquivo->setReadOnly(true);
    // The last argument is just the starting tick. cmdOKClick reads the boxes at the moment of the
    // click; the validation does not look at them and checks both directions.
    const auto caixa = [this](const char *nome, const QString &texto, bool marcada) {
        auto *c = ComNome(new QCheckBox(texto, this), nome);
        c->setChecked(marcada);
        return c;
    };
    chkEntrada = caixa("chkEntrada", QStringLiteral("Gerar Entrada"), true);
    ChkSaida = caixa("ChkSaida", QStringLiteral("Gerar Saída"), false);
    ChkPropria = caixa("ChkPropria", QStringLiteral("Gerar Entrada(Emissão Própria)"), true);
    chkECF = caixa("chkECF", QStringLiteral("ECF - Emissor Cupom Fiscal"), false);
    chkImportacao = caixa("chkImportacao", QStringLiteral("Importação"), true);
    chkExportacao = caixa("chkExportacao", QStringLiteral("Exportação"), false);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdValidade = BotaoForm(this, "cmdValidade", QStringLiteral("Validação"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    mErro = ComNome(new QPlainTextEdit(this), "mErro");
    mErro->setReadOnly(true);
    mErro->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pnlLancamento = ComNome(new QLabel(this), "pnlLancamento");
    pnlLancamento->setFrameShape(QFrame::Panel);
    pnlLancamento->setMinimumWidth(100);

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 0);
    campos->addWidget(txtDTInicial, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 2);
    campos->addWidget(txtDTFinal, 0, 3);
    campos->addWidget(new QLabel(QStringLiteral("Pasta"), this), 1, 0);
    campos->addWidget(txtArquivo, 1, 1, 1, 3);
    auto *opcoes = new QGridLayout;
    opcoes->addWidget(chkEntrada, 0, 0);
    opcoes->addWidget(ChkSaida, 0, 1);
    opcoes->addWidget(ChkPropria, 1, 0);
    opcoes->addWidget(chkECF, 1, 1);
    opcoes->addWidget(new QLabel(QStringLiteral("Modelo 2D (ECF)"), this), 1, 2);
    opcoes->addWidget(chkImportacao, 2, 0);
    opcoes->addWidget(chkExportacao, 2, 1);
    auto *notas = new QLabel(QStringLiteral("Obs: NF Saida Cancelada não serão \nConsideradas\n"
                                            "NF Entrada somente situação regular \n"
                                            "Somente NF Entrada marcadas para a Auditoria Digital"),
                             this);
    auto *lancamento = new QHBoxLayout;
    lancamento->addWidget(new QLabel(QStringLiteral("Lançamento"), this));
    lancamento->addWidget(pnlLancamento);
    lancamento->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdValidade);
    botoes->addStretch();
    botoes->addWidget(cmdFechar);
    auto *root = new QVBoxLayout(this);
    root->addLayout(campos);
    root->addLayout(opcoes);
    root->addWidget(notas);
    // The memo is the one item with a stretch factor, so it takes the spare height of the
    // maximized window.
    root->addWidget(mErro, 1);
    root->addLayout(lancamento);
    root->addLayout(botoes);
    setWindowState(Qt::WindowMaximized);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmSINCO::cmdOKClick);
    connect(cmdValidade, &QPushButton::clicked, this, &TfrmSINCO::cmdValidadeClick);
    connect(cmdFechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmSINCO::FormShow()
{
    Form::FormShow();
    // Each showing starts again from the working period. What the user types afterwards stays in
    // the fields and is not written back to DataInicial or DataFinal.
    txtDTInicial->setText(DataInicial);
    txtDTFinal->setText(DataFinal);
    QDir().mkpath(PastaSinco());
}

// Both references are assigned even when the answer is false, so a caller may use them only after
// true.
bool TfrmSINCO::Periodo(QDate &inicio, QDate &fim)
{
    inicio = DataDigitada(txtDTInicial);
    fim = DataDigitada(txtDTFinal);
    const QString erro = Sinco::ConferirPeriodo(inicio, fim);
    if (erro.isEmpty())
        return true;
    // The focus goes to the start date when that cannot be read, and otherwise to the end date. A
    // range typed as 31/01/2024 to 01/01/2024, if refused, therefore lands on the end date.
    Dialogs::Warning(erro);
    (inicio.isValid() ? txtDTFinal : txtDTInicial)->setFocus();
    return false;
}

void TfrmSINCO::cmdOKClick()
{
    // The choices are copied before the run begins, so a box clicked while events are being
    // processed does not change a run under way.
    Sinco::Opcoes o;
    if (!Periodo(o.inicio, o.fim))
        return;
    o.empresa = EmpresaAtual;
    o.entrada = chkEntrada->isChecked();
    o.saida = ChkSaida->isChecked();
    o.propria = ChkPropria->isChecked();
    o.ecf = chkECF->isChecked();
    o.importacao = chkImportacao->isChecked();
    o.exportacao = chkExportacao->isChecked();
    o.pasta = PastaSinco();
    QString falha;
    {
        // Lives just for this block, so the waiting window is gone before an error box or the
        // summary appears; the failure text is carried out of the block in falha for that reason.
        AguardeProcessando aguarde;
        try {
            QDir().mkpath(o.pasta);
            // The assignment happens only if the run returns. After an exception resultado_ still
            // holds the earlier run's outcome, which is why a failure must not reach Imprimir.
            resultado_ = Sinco::GerarArquivos(VIVudorov->CONEXAO, o, [](const QString &passo) {
                // The window pointer can be null, so it is tested before the step's text is set.
                if (Processando)
                    Processando->lblStatus->setText(passo);
                // The run blocks the event loop; without this call the step's text would not be
                // painted until the end.
                QCoreApplication::processEvents();
            });
        } catch (const RegistroFixo::CampoInvalido &e) {
            falha = e.motivo();
        } catch (const RegistroFixo::ArquivoInvalido &e) {
            falha = e.motivo();
        } catch (const DbError &e) {
            // The handlers with a type of their own stand before std::exception because they give
            // their text as a QString; the last one takes what remains and reads what() as UTF-8.
            falha = e.message();
        } catch (const std::exception &e) {
            falha = QString::fromUtf8(e.what());
        }
    }
    if (!falha.isEmpty()) {
        Dialogs::Error(QStringLiteral("Os arquivos do SINCO não foram gerados:\n") + falha);
        return;
    }
    Imprimir();
}

// Prints what resultado_ holds at the time, so it belongs after a successful run. When the
// company's row is not found the heading fields stay empty and the summary is still printed.
void TfrmSINCO::Imprimir()
{
    Sinco::EmpresaResumo e;
    ::Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT RAZAO, CNPJ, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP FROM EMPRESA "
                            "WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.Open();
    if (!q.IsEmpty()) {
        const auto t = [&](const char *c) { return dbvalue::toString(q.value(QString::fromLatin1(c))).trimmed(); };
        // Filled by position: the order must follow the fields of EmpresaResumo, and since these
        // values are alike in type the compiler would not notice a swap.
        e = {t("RAZAO"), t("CNPJ"), t("ENDERECO"), t("NUMERO"), t("BAIRRO"), t("CIDADE"), t("UF"), t("CEP")};
    }
    Sinco::ImprimirResumo(RELATORIO, e, MesCompetencia, AnoCompetencia, resultado_);
}

// Reads the range again by itself, so that ValidarEntrada and ValidarSaida can also be called
// alone. It returns without an exception when the range is refused.
void TfrmSINCO::Validar(bool entrada)
{
    QDate inicio, fim;
    if (!Periodo(inicio, fim))
        return;
    const auto aCada = [this](int numero) {
        pnlLancamento->setText(QString::number(numero));
        QCoreApplication::processEvents();
    };
    const QStringList linhas = entrada ? Sinco::ValidarEntrada(VIVudorov->CONEXAO, EmpresaAtual, inicio, fim, aCada)
                                       : Sinco::ValidarSaida(VIVudorov->CONEXAO, EmpresaAtual, inicio, fim, aCada);
    // Added below the lines already there, so that the outbound findings follow the inbound ones
    // instead of replacing them.
    for (const QString &l : linhas)
        mErro->appendPlainText(l);
}

void TfrmSINCO::ValidarEntrada() { Validar(true); }
void TfrmSINCO::ValidarSaida() { Validar(false); }

void TfrmSINCO::cmdValidadeClick()
{
    // Checked here before the two checks do it again: a bad range gives one message and stops,
    // instead of one message per check followed by the closing notice.
    QDate inicio, fim;
    if (!Periodo(inicio, fim))
        return;
    // An error in the inbound check skips the outbound one as well; lines added to the memo before
    // it stay.
    try {
        ValidarEntrada();
        ValidarSaida();
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    Dialogs::Information(QStringLiteral("Concluido !"));
}

[[gnu::cold]] void RegistrarSinco()
{
    FormRegistry::registrar(QStringLiteral("TfrmAuditor"), [] { return new TfrmAuditor; });
    FormRegistry::registrar(QStringLiteral("TfrmSINCO"), [] { return new TfrmSINCO; });
}
