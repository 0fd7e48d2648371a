#include "admin_forms.h"

#include "admin_tools.h"

#include "core/access/form_launcher.h"
#include "core/access/supervisor_release.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/edit_mask.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <limits>

namespace {

Connection &conexao() { return VIVudorov->CONEXAO; }

void repintar()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// the shared wait form while `trabalho` runs (when asked and there is one)
template <class F>
void comAguarde(bool aguarde, F &&trabalho)
{
    const bool mostrar = aguarde && Processando;
    if (mostrar)
        Processando->Mostrar();
    try {
        trabalho();
    } catch (...) {
        if (mostrar)
            Processando->hide();
        throw;
    }
    if (mostrar)
        Processando->hide();
}

// Opens the dataset on its query's cursor, which reads in a read-only
// transaction of its own (never the caller's), every row in one packet: a
// text that would write is refused by the engine and nothing changes.
void abrirSomenteLeitura(ClientDataSet &ds)
{
    ds.PacketRecords = std::numeric_limits<int>::max();
    ds.Open();
}

QDate converterData(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
    return d;
}

} // namespace

bool EscritaEmLeitura(const DbError &e)
{
    // isc_read_only_trans: "attempted update during read-only transaction"
    constexpr long somenteLeitura = 335544361L;
    return e.gdsCode() == somenteLeitura || e.gdsCodes().contains(somenteLeitura);
}

bool LiberarEConfirmar(const QString &pergunta)
{
    const bool liberado = PedirLiberacaoSupervisor();
    LiberadoSupervisor = false;
    return liberado && Dialogs::Confirm(pergunta);
}

// ---------------------------------------------------------------- SQL console

TfrmSQL::TfrmSQL(QWidget *parent) : Form(parent), DSP_DATASET(&SQLDataSet), DataSet(&DSP_DATASET)
{
    setObjectName(QStringLiteral("TfrmSQL"));
    setCaption(QStringLiteral("SQL"));
    setKeyPreview(true);
    SQLDataSet.setParamCheck(false); // the text goes as it was typed
    DataSet.Name = QStringLiteral("DataSet");
    dsSQL = new DataSource(&DataSet, this);

    auto *l = new QVBoxLayout(this);
    mSQL = new QPlainTextEdit(this);
    mSQL->setObjectName(QStringLiteral("mSQL"));
    QFont f = mSQL->font();
    f.setBold(true);
    mSQL->setFont(f);
    mSQL->setStyleSheet(QStringLiteral("color: red;"));
    l->addWidget(mSQL, 1);

    auto *botoes = new QHBoxLayout;
    cmdExecutar = BotaoForm(this, "cmdExecutar", QStringLiteral("&Executar"));
    cmdLimpar = BotaoForm(this, "cmdLimpar", QStringLiteral("&Limpar"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    botoes->addWidget(cmdExecutar);
    botoes->addWidget(cmdLimpar);
    botoes->addStretch();
    botoes->addWidget(cmdFinalizar);
    l->addLayout(botoes);

    dbgSQL = new DBGrid(QStringLiteral("dbgSQL"), dsSQL, this);
    dbgSQL->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSQL->setVisible(false);
    l->addWidget(dbgSQL, 2);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    l->addWidget(StatusBar);

    connect(cmdExecutar, &QPushButton::clicked, this, [this] { Executar(true); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { mSQL->clear(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
    resize(780, 560);
}

void TfrmSQL::FormShow()
{
    DataSet.Close();
    SQLDataSet.setConnection(&conexao());
    mSQL->setFocus();
    Form::FormShow();
}

void TfrmSQL::Executar(bool aguarde)
{
    const QString sql = mSQL->toPlainText().trimmed();
    if (sql.isEmpty())
        return;
    SQLDataSet.setSQL(sql);
    // the engine says what the text is; a statement it cannot prepare
    // fails here and the grid stays as it was
    if (SQLDataSet.IsSelect()) {
        // a query reads in a read-only transaction: one that would write (a
        // selectable EXECUTE BLOCK, a GEN_ID) is refused and goes only
        // through the confirmed execution below
        // the engine lets a read-only transaction move a generator: a query
        // that names one is taken as one that writes
        bool escreve = Administracao::MoveGerador(sql);
        comAguarde(aguarde, [&] {
            DataSet.Close();
            if (escreve)
                return;
            try {
                abrirSomenteLeitura(DataSet);
            } catch (const DbError &e) {
                if (!EscritaEmLeitura(e))
                    throw;
                escreve = true;
            }
        });
        if (!escreve) {
            dbgSQL->setVisible(true);
            StatusBar->showMessage(QStringLiteral("%1 Registro(s)").arg(DataSet.RecordCount()));
            return;
        }
        dbgSQL->setVisible(false);
        if (!Dialogs::Confirm(QStringLiteral("A consulta altera o banco de dados e não foi executada.\r"
                                             "Confirma a execução do comando no banco de dados ?")))
            return;
        comAguarde(aguarde, [this] {
            // read whole inside the transaction, which is then committed
            TransactionScope tx(conexao());
            DataSet.PacketRecords = -1;
            DataSet.Open();
            tx.commit();
        });
        dbgSQL->setVisible(true);
        StatusBar->showMessage(QStringLiteral("%1 Registro(s)").arg(DataSet.RecordCount()));
        Dialogs::Information(QStringLiteral("Concluído com sucesso !"));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a execução do comando no banco de dados ?")))
        return;
    int linhas = 0;
    comAguarde(aguarde, [&] {
        TransactionScope tx(conexao());
        linhas = SQLDataSet.ExecSQL();
        tx.commit();
    });
    DataSet.Close();
    dbgSQL->setVisible(false);
    StatusBar->showMessage(QStringLiteral("%1 registro(s) afetado(s)").arg(linhas));
    Dialogs::Information(QStringLiteral("Concluído com sucesso !"));
}

bool TfrmSQL::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F9) {
        Executar(false);
        return true;
    }
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------------- connections

TfrmConexaoBD::TfrmConexaoBD(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmConexaoBD"));
    setCaption(QStringLiteral("Conexoes - Banco de Dados"));
    auto *l = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("USUARIOS CONECTADO AO SERVIDOR"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblUsuarios = new QLabel(QStringLiteral("0"), this);
    lblUsuarios->setObjectName(QStringLiteral("lblUsuarios"));
    QFont f = lblUsuarios->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    lblUsuarios->setFont(f);
    lblUsuarios->setAlignment(Qt::AlignCenter);
    l->addWidget(lblTitulo);
    l->addWidget(lblUsuarios);
    auto *botoes = new QHBoxLayout;
    cmdAtualizar = BotaoForm(this, "cmdAtualizar", QStringLiteral("&Atualizar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addWidget(cmdAtualizar);
    botoes->addWidget(cmdSair);
    l->addLayout(botoes);
    connect(cmdAtualizar, &QPushButton::clicked, this, [this] { Atualizar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmConexaoBD::Atualizar() { lblUsuarios->setText(QString::number(Administracao::NumeroConexao(conexao()))); }

void TfrmConexaoBD::FormShow()
{
    Atualizar();
    Form::FormShow();
}

// ---------------------------------------------------------------- data wipe

TfrmLimpar::TfrmLimpar(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmLimpar"));
    setCaption(QStringLiteral("Zerar Banco de Dados"));
    setWindowState(Qt::WindowMaximized);
    auto *l = new QVBoxLayout(this);
    cmdZerar = BotaoForm(this, "cmdZerar", QStringLiteral("Zerar Database"));
    cmdGeradores = BotaoForm(this, "cmdGeradores", QStringLiteral("Corrigir Geradores"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    l->addWidget(cmdZerar);
    l->addWidget(cmdGeradores);
    l->addStretch();
    l->addWidget(cmdFinalizar);
    pnlStatus = new QLabel(this);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    pnlStatus->setFrameShape(QFrame::StyledPanel);
    l->addWidget(pnlStatus);
    connect(cmdZerar, &QPushButton::clicked, this, [this] { Zerar(); });
    connect(cmdGeradores, &QPushButton::clicked, this, [this] { CorrigirGeradores(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmLimpar::Zerar()
{
    if (!LiberarEConfirmar(QStringLiteral("Confirma a exclusão do dados do banco de dados ?")))
        return;
    const QString recusa = Administracao::ZerarBanco(conexao(), [this](const QString &status) {
        pnlStatus->setText(status);
        repintar();
    });
    if (!recusa.isEmpty()) {
        pnlStatus->clear();
        Dialogs::Warning(recusa);
        return;
    }
    pnlStatus->setText(QStringLiteral("Concluido !!!"));
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

void TfrmLimpar::CorrigirGeradores()
{
    if (!LiberarEConfirmar(QStringLiteral("Confirma a correção dos geradores ?")))
        return;
    const int movidos = Administracao::CorrigirGeradores(conexao());
    pnlStatus->setText(QStringLiteral("%1 gerador(es) corrigido(s)").arg(movidos));
    Dialogs::Information(QStringLiteral("concluido"));
}

// ---------------------------------------------------------------- movement deletion

TfrmExcluirMovimento::TfrmExcluirMovimento(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmExcluirMovimento"));
    setCaption(QStringLiteral("Excluir Movimentação"));
    setNavigationKeys(true);
    auto *g = new QGridLayout(this);
    const QString mascara = EditMask(QStringLiteral("!99/99/9999;1;_")).qtInputMask();
    auto data = [&](const char *nome, const QString &rotulo, int linha) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(mascara);
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(e, linha, 1);
        return e;
    };
    txtDataInicial = data("txtDataInicial", QStringLiteral("Data Inicial"), 0);
    txtDataFinal = data("txtDataFinal", QStringLiteral("Data Final"), 1);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    g->addWidget(cmdOK, 2, 0);
    g->addWidget(cmdFinalizar, 2, 1);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmExcluirMovimento::FormShow()
{
    txtDataInicial->setText(QStringLiteral("01/01/2000"));
    txtDataFinal->setText(QStringLiteral("01/07/2016"));
    txtDataInicial->setFocus();
    Form::FormShow();
}

void TfrmExcluirMovimento::Excluir()
{
    const QDate inicio = converterData(txtDataInicial->text());
    const QDate fim = converterData(txtDataFinal->text());
    if (!LiberarEConfirmar(QStringLiteral("Confirma a exclusão da movimentação de %1 a %2 ?")
                               .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")))))
        return;
    QString recusa;
    Administracao::ExcluirMovimento(conexao(), EmpresaAtual, inicio, fim, &recusa);
    if (!recusa.isEmpty()) {
        Dialogs::Warning(recusa);
        return;
    }
    Dialogs::Information(QStringLiteral("Concluído !"));
}
