/*
 * Shows the exchange to the user and starts its runs, by button, by key or by timer. The form is
 * itself the output object of TrocaAndroid, so the logs, gauges and status bar are filled by calls
 * coming back during a run. Runs are synchronous on the interface thread, and each starts through
 * executar(), which stops the timers and disables the buttons, then restores them. FormShow loads
 * the company and salespeople and fills the tick list, so it must come before a run that uses the
 * selection. Receiving repeats hourly and sending is armed for the next noon, each acting only
 * when its box is ticked.
 */
#include "android_exchange_form.h"

#include "android_files.h"

#include "core/data/named_statement.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/read_only_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace sql_nomeado;

namespace
{

constexpr int kHoraMs = 60 * 60 * 1000;

QLabel *painelAndroid(QWidget *pai, const char *nome)
{
    auto *l = ComNome(new QLabel(pai), nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}

QTextEdit *logAndroid(QWidget *pai, const char *nome)
{
    auto *t = ComNome(new QTextEdit(pai), nome);
    t->setReadOnly(true);
    t->setLineWrapMode(QTextEdit::NoWrap);
    QFont f(QStringLiteral("Courier New"));
    // The style hint makes Qt choose another fixed-pitch font where Courier New is not installed,
    // as on many Linux machines.
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    t->setFont(f);
    return t;
}

// a log's lines as plain text in their colour, one block each
void limparLog(QTextEdit *t)
{
    t->clear();
    // The count has to return to 0 together with the text, or the next line written would start
    // with a new block and leave a blank one above it.
    t->setProperty("linhas", 0);
}

// Writes through its own cursor at the end of the document, so a selection the user has made is
// neither replaced nor moved to. insertText takes the string literally, so a message containing
// `<` or `&` is not read as HTML.
void adicionarLinha(QTextEdit *t, const QString &texto, const QColor &cor, bool negrito)
{
    QTextCursor c(t->document());
    c.movePosition(QTextCursor::End);
    // An empty document already has one block, so its block count cannot tell "no line yet" from
    // "one line". With the property, the first line (0) goes into the existing block and the
    // second (1) opens a new one, even if the first was empty.
    const int linhas = t->property("linhas").toInt();
    if (linhas > 0)
        c.insertBlock();
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    c.insertText(texto, f);
    t->setProperty("linhas", linhas + 1);
}

// Appends one row, cell i going to column i, so the table must have at least as many columns as
// there are cells. The table owns the items.
void linhaTabela(QTableWidget *g, const QStringList &celulas)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < celulas.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(celulas.at(c)));
}

} // namespace

// Builds the whole window in code, and the timers run from here on. Their ticks do nothing until
// the user ticks a box on the configuration page. The company and salesperson data are not read
// yet; that waits for FormShow.
TfrmSFVAndroid::TfrmSFVAndroid(QWidget *parent, Connection *conexao) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmSFVAndroid"));
    setCaption(QStringLiteral("TOLVI - Sistema Vendas Android"));
    setKeyPreview(true);
    // Created before the widgets that its output methods write to. This works because the
    // TrocaAndroid constructor only stores the reference; nothing may start a run or write to the
    // log until the widgets exist.
    troca_ = std::make_unique<TrocaAndroid>(ConexaoDoFormulario(conexao), EmpresaAtual,
                                           static_cast<SaidaTrocaAndroid &>(*this));

    auto *raiz = new QVBoxLayout(this);
    pgcPaginas = ComNome(new QTabWidget(this), "pgcPaginas");
    raiz->addWidget(pgcPaginas);
    // Each page gets its own close button under its own object name, all leading to Close().
    const auto finalizar = [this](QWidget *pagina, const char *nome) {
        QPushButton *b = BotaoForm(pagina, nome, QStringLiteral("&Finalizar"));
        connect(b, &QPushButton::clicked, this, [this] { Close(); });
        return b;
    };

    // Enviar
    auto *enviar = new QWidget(pgcPaginas);
    auto *le = new QVBoxLayout(enviar);
    auto *meio = new QHBoxLayout;
    le->addLayout(meio);
    redEnviar = logAndroid(enviar, "redEnviar");
    meio->addWidget(redEnviar, 3);
    auto *lista = new QVBoxLayout;
    meio->addLayout(lista, 1);
    cmdTodos = BotaoForm(enviar, "cmdTodos", QStringLiteral("Selecionar totdos"));
    lista->addWidget(cmdTodos);
    lstVendedores = ComNome(new QListWidget(enviar), "lstVendedores");
    lista->addWidget(lstVendedores);
    lblProgresso = ComNome(new QLabel(QStringLiteral("Aguarde..."), enviar), "lblProgresso");
    le->addWidget(lblProgresso);
    pbProgresso = ComNome(new QProgressBar(enviar), "pbProgresso");
    le->addWidget(pbProgresso);
    auto *transf = new QHBoxLayout;
    le->addLayout(transf);
    Gauge = ComNome(new QProgressBar(enviar), "Gauge");
    transf->addWidget(Gauge, 1);
    transf->addWidget(ComNome(new QLabel(QStringLiteral("Tamanho"), enviar), "lblTamanho"));
    pnlTamanho = painelAndroid(enviar, "pnlTamanho");
    transf->addWidget(pnlTamanho);
    transf->addWidget(ComNome(new QLabel(QStringLiteral("Transferência"), enviar), "lblTransferencia"));
    pnlTransferencia = painelAndroid(enviar, "pnlTransferencia");
    transf->addWidget(pnlTransferencia);
    auto *be = new QHBoxLayout;
    le->addLayout(be);
    cmdEnviar = BotaoForm(enviar, "cmdEnviar", QStringLiteral("&Enviar"));
    be->addWidget(cmdEnviar);
    be->addStretch();
    be->addWidget(finalizar(enviar, "cmdFinalizarEnviar"));
    pgcPaginas->addTab(enviar, QStringLiteral("Enviar"));

    // Receber
    auto *receber = new QWidget(pgcPaginas);
    auto *lr = new QVBoxLayout(receber);
    redReceber = logAndroid(receber, "redReceber");
    lr->addWidget(redReceber);
    auto *br = new QHBoxLayout;
    lr->addLayout(br);
    cmdReceber = BotaoForm(receber, "cmdReceber", QStringLiteral("&Receber"));
    br->addWidget(cmdReceber);
    br->addStretch();
    br->addWidget(finalizar(receber, "cmdFinalizarReceber"));
    pgcPaginas->addTab(receber, QStringLiteral("Receber"));

    // Configuração
    auto *config = new QWidget(pgcPaginas);
    auto *lc = new QVBoxLayout(config);
    auto *ftp = new QGroupBox(QStringLiteral("FTP"), config);
    auto *lf = new QGridLayout(ftp);
    // Puts the caption in row 0 and the value panel in row 1 of the same column. It captures
    // locals by reference, so it is usable only inside this constructor.
    const auto painel = [&](int coluna, const QString &rotulo, const char *nome) {
        lf->addWidget(new QLabel(rotulo, ftp), 0, coluna);
        QLabel *p = painelAndroid(ftp, nome);
        lf->addWidget(p, 1, coluna);
        return p;
    };
    pnlIP = painel(0, QStringLiteral("IP"), "pnlIP");
    pnlPorta = painel(1, QStringLiteral("Porta"), "pnlPorta");
    pnlUsuario = painel(2, QStringLiteral("Usuário"), "pnlUsuario");
    pnlSenha = painel(3, QStringLiteral("Senha"), "pnlSenha");
    pnlPasta = painel(4, QStringLiteral("Pasta"), "pnlPasta");
    lc->addWidget(ftp);
    // The two boxes are read when a timer fires, not when they are clicked. Ticking this one at
    // 11:59 is therefore enough for that day's noon.
    chkEnviar = ComNome(new QCheckBox(QStringLiteral("Enviar Automaticamente  12:00 Horas"), config), "chkEnviar");
    chkReceber =
        ComNome(new QCheckBox(QStringLiteral("Receber Automaticamente a cada 1 Hora"), config), "chkReceber");
    lc->addWidget(chkEnviar);
    lc->addWidget(chkReceber);
    grdVendedores = TabelaLeitura(config, "grdVendedores",
                                  {QStringLiteral("Código"), QStringLiteral("ATIVO"), QStringLiteral("Vendedor"),
                                   QStringLiteral("Completo"), QStringLiteral("Tabela"), QStringLiteral("Descrição"),
                                   QStringLiteral("Indexador")});
    lc->addWidget(grdVendedores);
    auto *listas = new QHBoxLayout;
    lc->addLayout(listas);
    grdTransacoes = TabelaLeitura(config, "grdTransacoes", {QStringLiteral("Transação")});
    grdPlanos = TabelaLeitura(config, "grdPlanos", {QStringLiteral("Forma Pagemento")});
    grdEspecies = TabelaLeitura(config, "grdEspecies", {QStringLiteral("Espécie")});
    listas->addWidget(grdTransacoes);
    listas->addWidget(grdPlanos);
    listas->addWidget(grdEspecies);
    auto *bc = new QHBoxLayout;
    lc->addLayout(bc);
    cmdInicializacao = BotaoForm(config, "cmdInicializacao", QStringLiteral("Gerar &Inicialização"));
    bc->addWidget(cmdInicializacao);
    bc->addStretch();
    bc->addWidget(finalizar(config, "cmdFinalizarConfiguracao"));
    pgcPaginas->addTab(config, QStringLiteral("Configuração"));

    // Sobre
    auto *sobre = new QWidget(pgcPaginas);
    auto *ls = new QVBoxLayout(sobre);
    auto *notas = ComNome(new QTextEdit(sobre), "memSobre");
    notas->setReadOnly(true);
    notas->setPlainText(QStringLiteral(
        "Servidor FTP\n"
        "  Linux: crie para o usuário do FTP uma pasta própria (por exemplo /home/android/) e informe-a em Pasta no "
        "cadastro da empresa, terminada por \"/\".\n"
        "  Windows: crie a pasta no servidor FTP (por exemplo C:\\FTP\\android\\) e dê ao usuário do FTP o direito "
        "de gravar, renomear e apagar nela.\n"
        "  O servidor deve criar os arquivos com a máscara 022 (leitura para todos, gravação só para o dono), para "
        "que o celular leia o que o sistema envia.\n\n"
        "Celular\n"
        "  Instale o aplicativo de vendas no celular do vendedor e copie para a pasta de dados do aplicativo os "
        "arquivos venda{código}.db e database{código}.db gerados na pasta android do sistema."));
    ls->addWidget(notas);
    auto *bs = new QHBoxLayout;
    ls->addLayout(bs);
    bs->addStretch();
    bs->addWidget(finalizar(sobre, "cmdFinalizarSobre"));
    pgcPaginas->addTab(sobre, QStringLiteral("Sobre"));

    auto *barra = ComNome(new QStatusBar(this), "StatusBar1");
    SB_Panel0 = ComNome(new QLabel(barra), "SB_Panel0");
    barra->addWidget(SB_Panel0, 1);
    raiz->addWidget(barra);

    TimerReceber = ComNome(new QTimer(this), "TimerReceber");
    TimerReceber->setInterval(kHoraMs);
    TimerEnviar = ComNome(new QTimer(this), "TimerEnviar");
    // Single shot, because the wait differs each time: it is worked out afresh up to the next
    // noon. Every path out of its handler must therefore lead to armarEnviar(), or automatic
    // sending would stop.
    TimerEnviar->setSingleShot(true);
    connect(TimerReceber, &QTimer::timeout, this, [this] { TimerReceberTimer(); });
    connect(TimerEnviar, &QTimer::timeout, this, [this] { TimerEnviarTimer(); });
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { cmdEnviarClick(); });
    connect(cmdReceber, &QPushButton::clicked, this, [this] { cmdReceberClick(); });
    connect(cmdInicializacao, &QPushButton::clicked, this, [this] { cmdInicializacaoClick(); });
    connect(cmdTodos, &QPushButton::clicked, this, [this] { cmdTodosClick(); });
    LigarTimers(true);
}

// The timers are children of the form and are deleted by the base class, after the members of this
// class, troca_ among them. Stopping them here keeps a tick from reaching a form half destroyed.
TfrmSFVAndroid::~TfrmSFVAndroid()
{
    TimerReceber->stop();
    TimerEnviar->stop();
}

// Gives the first noon strictly after `agora`. 11:59:59 gives today; 12:00:00 exactly and 12:00:01
// give tomorrow. The equal case must move on a day, or a timer firing exactly at noon would be
// armed again for the same moment.
QDateTime TfrmSFVAndroid::ProximoMeioDia(const QDateTime &agora)
{
    QDateTime meioDia(agora.date(), QTime(12, 0));
    if (meioDia <= agora)
        meioDia = meioDia.addDays(1);
    return meioDia;
}

// Turning the timers on restarts the full hour. As executar() does this after each run, the next
// automatic receive comes an hour after the last run of whatever kind ended, not an hour after the
// last receive.
void TfrmSFVAndroid::LigarTimers(bool ligar)
{
    if (!ligar) {
        TimerReceber->stop();
        TimerEnviar->stop();
        return;
    }
    TimerReceber->start(kHoraMs);
    armarEnviar();
}

void TfrmSFVAndroid::armarEnviar()
{
    const QDateTime agora = relogio();
    // The floor of 1000 ms keeps the timer from spinning when it is armed just short of noon: at
    // 11:59:59.800 the wait is 1 s instead of 200 ms. The longest wait is about a day, 86,400,000
    // ms, which fits an int.
    TimerEnviar->start(int(qMax<qint64>(1000, agora.msecsTo(ProximoMeioDia(agora)))));
}

// Reads the data afresh each time the form is shown, so ticks set earlier are lost.
// troca_->Carregar() must come before the panels, the grids and the tick list, which are filled
// from its result.
void TfrmSFVAndroid::FormShow()
{
    Form::FormShow();
    pnlTamanho->hide();
    pnlTransferencia->hide();
    Gauge->hide();
    pbProgresso->hide();
    lblProgresso->hide();
    if (!SqliteDisponivel()) {
        Dialogs::Error(QStringLiteral("O driver SQLite do Qt (QSQLITE) não está instalado: a troca de arquivos com "
                                      "o Android não pode ser feita neste computador."));
        // Only the actions that build SQLite files are disabled. Receiving unpacks and imports
        // text files, so it stays available. executar() puts back each button's earlier state, so
        // these two stay disabled after a receive.
        cmdEnviar->setEnabled(false);
        cmdInicializacao->setEnabled(false);
    }
    troca_->Carregar();
    const auto &e = troca_->Empresa();
    pnlIP->setText(e ? e->ftpIp : QString());
    pnlPorta->setText(e ? QString::number(e->ftpPorta) : QString());
    pnlUsuario->setText(e ? e->ftpUsuario : QString());
    // The same mask whether or not a password is stored, so the panel shows neither its length nor
    // its absence.
    pnlSenha->setText(QStringLiteral("**********"));
    pnlPasta->setText(e ? e->ftpPasta : QString());
    encherListas();
    if (!QFileInfo(android::PastaTrabalho()).isDir()) {
        Dialogs::Information(QStringLiteral("A pasta c:\\android precisa ser criada !"));
        android::CriarPastaTrabalho();
    }
    lstVendedores->clear();
    for (const VendedorAndroid &v : troca_->Vendedores()) {
        // Giving the list as parent adds the item to it. Items must be added in the order of
        // Vendedores(), one for each entry, because Marcados() pairs them by position.
        auto *item = new QListWidgetItem(android::ItemListaVendedor(v.vendedor, v.nome), lstVendedores);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Refills the configuration grids. Each one is emptied first, so calling this again does not
// duplicate rows. The grids only show what the SFV flag selects; the runs do not read from them.
void TfrmSFVAndroid::encherListas()
{
    grdVendedores->setRowCount(0);
    for (const VendedorAndroid &v : troca_->Vendedores())
        linhaTabela(grdVendedores, {QString::number(v.vendedor), v.ativo, v.nome, v.completo,
                                    QString::number(v.tabela), v.descricao,
                                    FormatFloat(QStringLiteral("##0.00"), v.indexador)});
    Connection &c = ConexaoDoFormulario(nullptr);
    const auto encher = [&c](QTableWidget *g, const QString &sql, int empresa) {
        g->setRowCount(0);
        auto q = std::make_unique<Query>(&c);
        q->setSQL(sql);
        // The payment and species queries have no company filter, so the parameter is bound only
        // when the SQL names it.
        if (sql.contains(QLatin1String(":EMPRESA")))
            q->setParam(QStringLiteral("EMPRESA"), empresa);
        q->Open();
        for (int i = 0; i < q->RecordCount(); ++i)
            linhaTabela(g, {texto(*q, "DESCRICAO", i)});
    };
    encher(grdTransacoes,
           QStringLiteral("SELECT DESCRICAO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND SFV = 'S' ORDER BY DESCRICAO"),
           EmpresaAtual);
    encher(grdPlanos, QStringLiteral("SELECT DESCRICAO FROM FORMAPGTO WHERE SFV = 'S' ORDER BY DESCRICAO"),
           EmpresaAtual);
    encher(grdEspecies, QStringLiteral("SELECT DESCRICAO FROM ESPECIE WHERE SFV = 'S' ORDER BY DESCRICAO"),
           EmpresaAtual);
}

// Pairs list row i with entry i of Vendedores(); the salesperson's code is not compared. The
// second bound keeps the index inside the vector if it is shorter than the list. The result holds
// copies, so a run does not depend on the list or the vector afterwards.
std::vector<VendedorAndroid> TfrmSFVAndroid::Marcados() const
{
    std::vector<VendedorAndroid> r;
    const auto &todos = troca_->Vendedores();
    for (int i = 0; i < lstVendedores->count() && i < int(todos.size()); ++i)
        if (lstVendedores->item(i)->checkState() == Qt::Checked)
            r.push_back(todos[size_t(i)]);
    return r;
}

// The single gate for runs. A run pumps events while it works, so without this gate a second one
// could start inside the first. A call made while another run is under way is dropped, not queued.
template <class F>
void TfrmSFVAndroid::executar(F &&run)
{
    if (executando_ || troca_->emExecucao())
        return;
    executando_ = true;
    LigarTimers(false);
    const QList<QPushButton *> botoes = {cmdEnviar, cmdReceber, cmdInicializacao, cmdTodos};
    // The earlier state is remembered because a button may already be disabled, as happens without
    // the SQLite driver; enabling them all at the end would undo that.
    QList<bool> antes;
    for (QPushButton *b : botoes) {
        antes << b->isEnabled();
        b->setEnabled(false);
    }
    // Restores the form in a destructor, so it also happens when the run throws. It refers to
    // `botoes` and `antes` and must be declared after them: locals are destroyed in reverse order,
    // so both still exist when it works.
    struct Fim {
        TfrmSFVAndroid *f;
        const QList<QPushButton *> &botoes;
        const QList<bool> &antes;
        ~Fim()
        {
            for (int i = 0; i < botoes.size(); ++i)
                botoes.at(i)->setEnabled(antes.at(i));
            f->executando_ = false;
            // Also arms the noon timer again, which has already fired and stopped when the run
            // came from it.
            f->LigarTimers(true);
        }
    } fim{this, botoes, antes};
    run();
}

void TfrmSFVAndroid::cmdEnviarClick()
{
    // Tested before the question, so the user is not asked to confirm a send that executar() would
    // then drop.
    if (executando_)
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a transmissão de dados ?")))
        return;
    // The ticks are read when the run starts, after the confirmation.
    executar([this] { troca_->EnviarDados(Marcados()); });
}

void TfrmSFVAndroid::cmdReceberClick()
{
    // Without this test the click would wipe the log of a run under way before executar() refused
    // the new one.
    if (executando_)
        return;
    // A receive does not clear its own log, so it is done here for the button. Timer runs skip it,
    // and their lines add up under those of earlier runs. The send run, by contrast, clears its
    // log itself.
    limparLog(redReceber);
    executar([this] { troca_->Receber(false); });
}

// Builds only the venda file of each ticked salesperson, without packing or uploading.
// GerarInicializacao() throws on failure, so the error is caught here and goes both to the log and
// to a dialog.
void TfrmSFVAndroid::inicializacao()
{
    bool criada = false;
    if (!QFileInfo(android::PastaTrabalho()).isDir()) {
        Dialogs::Information(QStringLiteral("A pasta c:\\android precisa ser criada !"));
        android::CriarPastaTrabalho(&criada);
    }
    // Both kinds of file are removed for all salespeople, but only venda files are made again
    // here, and only for those ticked. The database files come back with the next send.
    android::ApagarArquivosMascara(QStringLiteral("venda*.db"));
    android::ApagarArquivosMascara(QStringLiteral("database*.db"));
    limparLog(redEnviar);
    troca_->Carregar();
    try {
        troca_->GerarInicializacao(Marcados());
    } catch (const std::exception &e) {
        const QString erro = QString::fromUtf8(e.what());
        logEnviar(erro);
        Dialogs::Error(erro);
    }
}

void TfrmSFVAndroid::cmdInicializacaoClick()
{
    executar([this] { inicializacao(); });
}

// Inverts each tick. From an untouched list the first click selects all and the second clears all;
// with one of three ticked, a click leaves the other two.
void TfrmSFVAndroid::cmdTodosClick()
{
    for (int i = 0; i < lstVendedores->count(); ++i) {
        QListWidgetItem *it = lstVendedores->item(i);
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// This timer repeats by itself, so a skipped tick needs nothing more: the next comes an hour
// later.
void TfrmSFVAndroid::TimerReceberTimer()
{
    if (!chkReceber->isChecked() || executando_)
        return;
    executar([this] { troca_->Receber(true); });
}

// The timer has stopped by the time this is called, so each path arms it again: directly when the
// box is off, and through the end of executar() when a run is made or is already under way.
void TfrmSFVAndroid::TimerEnviarTimer()
{
    if (!chkEnviar->isChecked() || executando_) {
        if (!executando_)
            armarEnviar(); // counted to the next noon
        return;
    }
    executar([this] {
        // Logging in first means that an unreachable server costs no database build. EnviarDados
        // opens its own session later: ConectarFTP drops this one before connecting again.
        if (troca_->ConectarFTPEmpresa()) {
            troca_->EnviarDados(Marcados(), true);
            // Has to follow EnviarDados, which clears the send log at its start and would erase
            // the line. It is written even if that run ended early, since EnviarDados reports its
            // errors to the log and returns nothing.
            logEnviar(QStringLiteral("Enviando dados ") + relogio().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            troca_->DesconectarFTP();
        }
    });
}

// Relies on the key preview set in the constructor to see keys typed in the child widgets. F10 and
// Escape are answered here even during a run, when they do nothing, and do not go on to the base
// form. Escape must not close the form then, because the run still uses it for output.
bool TfrmSFVAndroid::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        if (!executando_ && Dialogs::Confirm(QStringLiteral("Criar inicilização ?")))
            cmdInicializacaoClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        if (!executando_)
            Close();
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmSFVAndroid::limparLogEnviar() { limparLog(redEnviar); }
void TfrmSFVAndroid::logEnviar(const QString &linha) { adicionarLinha(redEnviar, linha, Qt::black, true); }
void TfrmSFVAndroid::limparLogReceber() { limparLog(redReceber); }

// Red and green have their own shades; any other value of `cor` is written in black.
void TfrmSFVAndroid::logReceber(const LinhaLogAndroid &linha)
{
    const QColor cor = linha.cor == LinhaLogAndroid::Cor::Vermelho ? QColor(Qt::red)
                       : linha.cor == LinhaLogAndroid::Cor::Verde  ? QColor(Qt::darkGreen)
                                                                    : QColor(Qt::black);
    adicionarLinha(redReceber, linha.texto, cor, true);
}

void TfrmSFVAndroid::status(const QString &texto) { SB_Panel0->setText(texto); }

// Called once per row, so most calls return at once to keep repainting from slowing the build.
// With 120 rows the display changes at 1, 50, 100 and 120.
void TfrmSFVAndroid::progresso(const QString &rotulo, int feitos, int total)
{
    // the label and bar follow every 50th row and the last
    if (feitos % 50 != 0 && feitos != total && feitos != 1)
        return;
    lblProgresso->setText(rotulo + QString::number(feitos) + QLatin1Char('/') + QString::number(total));
    // At least 1, because a QProgressBar whose minimum and maximum are both 0 switches to its
    // moving "busy" display. An empty table thus shows a still bar at 0.
    pbProgresso->setMaximum(qMax(1, total));
    pbProgresso->setValue(feitos);
    processarEventos();
}

void TfrmSFVAndroid::mostrarProgresso(bool visivel)
{
    pbProgresso->setVisible(visivel);
    lblProgresso->setVisible(visivel);
}

void TfrmSFVAndroid::mostrarTransferencia(bool visivel)
{
    pnlTamanho->setVisible(visivel);
    pnlTransferencia->setVisible(visivel);
    Gauge->setVisible(visivel);
}

// QProgressBar works with int, so sizes above INT_MAX are counted in units of 1024: 3,221,225,472
// becomes a maximum of 3,145,728. The count is capped at the total because the bar ignores values
// beyond its range. With a total of 0 the bar rests at 0 of 1, while the panel still shows the raw
// count.
void TfrmSFVAndroid::transferencia(qint64 feitos, qint64 total)
{
    const int escala = total > INT_MAX ? 1024 : 1;
    Gauge->setMaximum(int(qMax<qint64>(1, total / escala)));
    Gauge->setValue(int(qMin(feitos, total) / escala));
    pnlTamanho->setText(QString::number(total));
    pnlTransferencia->setText(FormatFloat(QStringLiteral("######0"), double(feitos)));
}

// Painting goes on during a run, while clicks and keys wait until it is over. Timer events are not
// held back by this flag, which is why executar() stops the form's timers first.
void TfrmSFVAndroid::processarEventos() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
