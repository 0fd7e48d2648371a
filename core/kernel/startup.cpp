/*
 * Takes the program from its settings to its end. The splash reads the program folder, the server
 * settings and the user's colours, in that order because each needs the one before; the database
 * is then opened through the main data module. Data modules and windows are made from registered
 * factories in a fixed order and released in reverse. On Unix, termination signals are passed from
 * the handler to the event loop through a socket pair, so that closing runs as ordinary code.
 */
#include "startup.h"

#include "area_data_calc.h"
#include "area_data_modules.h"
#include "calc_fields.h"
#include "error_handler.h"
#include "main_data_module.h"
#include "working_context.h"

#include "core/config/deployment.h"
#include "core/config/server_cfg.h"
#include "core/encoding/ini_file.h"
#include "core/ui/colors.h"
#include "core/ui/edit_style.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <map>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

// Set by the TProcessando factory at the end of this file and cleared when that window is
// released.
TProcessando *Processando = nullptr;

namespace {
QString g_pastaPrograma;
}

void DefinirPastaDoPrograma(const QString &pasta) { g_pastaPrograma = pasta; }

// The result ends with a separator, so callers add a file name directly: a folder "/opt/erp" gives
// "/opt/erp/". Without a folder set by DefinirPastaDoPrograma, the executable's own folder is
// used.
QString PastaDoPrograma()
{
    QString p = QDir::toNativeSeparators(g_pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : g_pastaPrograma);
    if (!p.endsWith(QDir::separator()))
        p += QDir::separator();
    return p;
}

void LerServerCfg()
{
    const Deployment &d = Deployment::current();
    // The path is built from PastaSistema, so that global must be filled before this function is
    // called.
    const ServerCfg cfg = ServerCfg::ler(PastaSistema + QString::fromLatin1(ServerCfg::FileName), d);
    ServidorBanco = cfg.endereco;
    UsuarioBanco = cfg.usuario;
    // This asks whether a password is present, not whether it has text: a present but empty one is
    // kept and does not fall back to the installation's default.
    if (cfg.senha) {
        SenhaBanco = *cfg.senha; // empty when it did not open: the start-up's check has said so
    } else {
        try {
            SenhaBanco = d.defaultDatabasePassword();
        } catch (const std::exception &) {
            SenhaBanco.clear(); // no installation settings: the embedded engine needs none
        }
    }
}

// Turns the user's name into a file name that is valid on the supported systems and stays inside
// the program folder: "..a/b" becomes "__a_b.INI".
QString ArquivoCoresUsuario()
{
    QString nome = UsuarioAtual.trimmed();
    if (nome.isEmpty())
        return {}; // nobody signed in: no colour file
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : nome)
        if (c.unicode() < 32 || proibidos.contains(c))
            c = QLatin1Char('_');
    // Only the leading dots are replaced, up to the first other character; "ana.b" keeps its dot.
    // A leading dot would make a hidden file on Unix.
    for (QChar &c : nome) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('_');
    }
    const QString arquivo = nome + QStringLiteral(".INI");
    return PastaSistema.isEmpty() ? arquivo : QDir(PastaSistema).filePath(arquivo);
}

namespace {
// the edits of every window in the colours just read
void aplicarCoresDeEdicao()
{
    AplicarEstiloDeEdicaoNoPrograma(StringToColor(CorEdicao, QColor(Qt::white)), StringToColor(CorFoco, QColor(Qt::blue)),
                                    StringToColor(CorTexto, QColor(Qt::black)));
}

void lerCores(VarianteCores variante);
} // namespace

// The reading is a separate function because it returns early in one case; this way the edit style
// is applied whichever way the colours were found.
void CarregarCores(VarianteCores variante)
{
    lerCores(variante);
    aplicarCoresDeEdicao();
}

namespace {
void lerCores(VarianteCores variante)
{
    const bool principal = variante == VarianteCores::Principal;
    const QString tela = principal ? QStringLiteral("$0081C0C0") : QStringLiteral("$00D8D8D8");
    // Must come before the next line, which builds the file's path from this folder.
    PastaSistema = PastaDoPrograma();
    const QString arquivo = ArquivoCoresUsuario();
    // without a user there is no file: the defaults are used and nothing is written
    std::optional<IniFile> ini;
    if (!arquivo.isEmpty())
        ini.emplace(arquivo);
    const QString C = QStringLiteral("CORES"), G = QStringLiteral("GRID");
    // CORES.INI only decides the mode by existing; its contents are not read here. When it exists,
    // the colours come from the user's own file; when it does not, the defaults are used and
    // written to that file.
    if (QFileInfo::exists(PastaSistema + QStringLiteral("CORES.INI"))) {
        // Without a signed-in user there is no file to ask, so each colour takes its default.
        const auto ler = [&](const QString &secao, const char *chave, const QString &padrao) {
            return ini ? ini->ReadString(secao, QString::fromLatin1(chave), padrao) : padrao;
        };
        CorTela = ler(C, "TELA", tela);
        CorTexto = ler(C, "TEXTO", QStringLiteral("clBlack"));
        CorEdicao = ler(C, "EDICAO", QStringLiteral("clWindow"));
        CorFoco = ler(C, "FOCUS", QStringLiteral("clBlue"));
        CorDBTexto = ler(C, "DBTEXTO", QStringLiteral("clBlue"));
        CorLink = ler(G, "LINK", QStringLiteral("$00BBFFBB"));
        CorLeitura = ler(G, "LEITURA", QStringLiteral("clWhite"));
        return;
    }
    if (ini) {
        ini->WriteString(C, QStringLiteral("TELA"), principal ? tela : QStringLiteral("clSkyBlue"));
        ini->WriteString(C, QStringLiteral("TEXTO"), QStringLiteral("clBlack"));
        ini->WriteString(C, QStringLiteral("EDICAO"), QStringLiteral("clWindow"));
        ini->WriteString(C, QStringLiteral("FOCUS"), QStringLiteral("clBlue"));
        ini->WriteString(C, QStringLiteral("DBTEXTO"), QStringLiteral("clBlue"));
        ini->WriteString(G, QStringLiteral("LINK"), QStringLiteral("$00BBFFBB"));
        ini->WriteString(G, QStringLiteral("LEITURA"), QStringLiteral("clWhite"));
    }
    CorTela = principal ? QStringLiteral("clWhite") : QStringLiteral("clSkyBlue");
    CorTexto = QStringLiteral("clBlack");
    CorEdicao = QStringLiteral("clWindow");
    CorFoco = QStringLiteral("clBlue");
    CorDBTexto = QStringLiteral("clBlue");
    CorBotaoGerenciador = QStringLiteral("clBlack");
    CorLabelGerenciador = QStringLiteral("clBlack");
    CorLink = QStringLiteral("$00BBFFBB");
    CorLeitura = QStringLiteral("clWhite");
}
} // namespace

// ---------------------------------------------------------------- splash

TProgress::TProgress(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::SplashScreen)
{
    setObjectName(QStringLiteral("Progress"));
    setWindowTitle(QStringLiteral("SEJA BEM VINDO AO SISTEMA"));
    setFixedSize(440, 115);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *lay = new QVBoxLayout(this);
    lblCarregando = new QLabel(QStringLiteral("Carregando o sistema..."), this);
    lblCarregando->setObjectName(QStringLiteral("lblCarregando"));
    lblCarregando->setAlignment(Qt::AlignCenter);
    QFont f = lblCarregando->font();
    f.setBold(true);
    f.setPointSize(14);
    lblCarregando->setFont(f);
    lay->addWidget(lblCarregando);
}

void TProgress::FormShow()
{
    // LerServerCfg and the colour file both look in this folder, so it is set first.
    PastaSistema = PastaDoPrograma();
    LerServerCfg();
    CarregarCores();
}

// Shows the splash for at least 1.5 seconds (100 rounds of 15 ms). Events are processed in each
// round so that the splash is painted, and the other windows are disabled meanwhile so that those
// events cannot start work in them.
void TProgress::Aguardar()
{
    const auto tops = QApplication::topLevelWidgets();
    QList<QWidget *> disabled;
    for (QWidget *w : tops)
        if (w != this && w->isEnabled()) {
            w->setEnabled(false);
            disabled << w;
        }
    try {
        show();
        raise();
        for (int i = 0; i < 100; ++i) {
            QThread::msleep(15);
            QCoreApplication::processEvents();
        }
    } catch (...) {
        // An event handler may throw out of the loop; without this the other windows would stay
        // disabled for good.
        close();
        for (QWidget *w : disabled)
            w->setEnabled(true);
        throw;
    }
    close();
    for (QWidget *w : disabled)
        w->setEnabled(true);
}

// ---------------------------------------------------------------- wait form

TProcessando::TProcessando(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Processando"));
    setFixedSize(605, 118);
    // 230 of 255 is about 90 percent opaque.
    setWindowOpacity(230.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    // Makes a new frame at each call, because one widget cannot stand at both the top and the
    // bottom of the layout.
    auto strip = [this]() {
        auto *f = new QFrame(this);
        f->setFixedHeight(12);
        f->setStyleSheet(QStringLiteral("background: #808080;"));
        return f;
    };
    lblLinhaI = new QLabel(QStringLiteral("Aguarde...."), this);
    lblLinhaI->setObjectName(QStringLiteral("lblLinhaI"));
    lblLinhaI->setStyleSheet(QStringLiteral("color: red; font: bold 19px 'Tahoma';"));
    lblStatus = new QLabel(QStringLiteral("Processamento de dados."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("color: blue; font: bold 21px 'Tahoma';"));
    for (QLabel *l : {lblLinhaI, lblStatus})
        l->setAlignment(Qt::AlignCenter);
    lay->addWidget(strip());
    lay->addStretch();
    lay->addWidget(lblLinhaI);
    lay->addWidget(lblStatus);
    lay->addStretch();
    lay->addWidget(strip());
}

void TProcessando::Mostrar()
{
    // Subtracting the window's own centre puts the two centres together: on a 1920 by 1080 screen
    // at the origin, (959, 539) less (302, 58) places the corner at (657, 481).
    if (QScreen *s = QApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    show();
    raise();
    // Gives the window a chance to be painted before the caller starts work that keeps the event
    // loop waiting.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- the database of the run

bool AbrirBancoDeDados(const std::function<void()> &aposTentativa)
{
    // A missing module is a mistake in the order of start-up, not a database failure, so it throws
    // instead of answering false.
    if (!VIVudorov)
        throw std::logic_error("AbrirBancoDeDados: o módulo de dados principal não foi criado");
    Connection &conexao = VIVudorov->CONEXAO;
    try {
        conexao.Open();
    } catch (const DbError &e) {
        // Runs before the error handler, so whatever the caller does after the attempt is done by
        // the time the failure is reported.
        if (aposTentativa)
            aposTentativa();
        // the parameters as the attempt used them (BeforeConnect fills them)
        if (ObjTrataErro)
            ObjTrataErro->TratarFalhaAbertura(e, conexao.params().database, conexao.params().user);
        return false;
    }
    if (aposTentativa)
        aposTentativa();
    return true;
}

// Work not committed by now is discarded, and a failed rollback does not stop the connection from
// being closed.
void FecharBancoDeDados(Connection &conexao)
{
    try {
        conexao.Rollback();
    } catch (const DbError &) {
        // a connection already lost has nothing left to roll back
    }
    conexao.Close();
}

// ---------------------------------------------------------------- the end on a signal

#ifdef Q_OS_UNIX
namespace {

// the writing end of the socket pair, for the handler
volatile std::sig_atomic_t g_fdSinal = -1;
// A signal's position here is also its index in g_jaRecebido and in the saved earlier actions, so
// the three arrays go together.
constexpr int SinaisTratados[] = {SIGTERM, SIGINT};
constexpr int QuantosSinais = int(sizeof(SinaisTratados) / sizeof(SinaisTratados[0]));

// each handled signal received once already: a program that has not ended
// on the first (its thread busy, a window that never closes) ends on the
// second at once, with the signal's own default
volatile std::sig_atomic_t g_jaRecebido[QuantosSinais] = {};

// only what is safe in a signal handler: one write, errno as it was
void anotarSinal(int sinal)
{
    for (int i = 0; i < QuantosSinais; ++i)
        if (SinaisTratados[i] == sinal) {
            if (g_jaRecebido[i]) {
                struct sigaction padrao = {};
                padrao.sa_handler = SIG_DFL;
                sigemptyset(&padrao.sa_mask);
                // The signal is blocked while its own handler runs, so the one raised next stays
                // pending and takes its default action, ending the program, as soon as this
                // handler returns.
                sigaction(sinal, &padrao, nullptr);
                ::raise(sinal);
                return;
            }
            // Counted for each signal separately: a SIGINT after a SIGTERM is still a first one
            // and is passed on normally.
            g_jaRecebido[i] = 1;
        }
    const int erro = errno;
    const unsigned char b = static_cast<unsigned char>(sinal);
    // Only an interrupted write is repeated. When the socket is full the write fails at once and
    // the byte is dropped, because a handler must not wait.
    if (g_fdSinal >= 0)
        while (::write(g_fdSinal, &b, 1) < 0 && errno == EINTR) {
        }
    errno = erro;
}

} // namespace

// fds[0] is the end the handler writes to and fds[1] the one the notifier watches; anteriores
// keeps the actions that were in force before, for the destructor to put back.
struct SinaisDeEncerramento::Estado {
    int fds[2] = {-1, -1};
    QSocketNotifier *notificador = nullptr;
    struct sigaction anteriores[QuantosSinais] = {};
    std::function<void(int)> aoSinal;
};

SinaisDeEncerramento::SinaisDeEncerramento(std::function<void(int sinal)> aoSinal, QObject *parent)
    : QObject(parent), estado_(std::make_unique<Estado>())
{
    // The handler can reach only globals, which hold a single descriptor, so a second instance
    // would take the signals away from the first.
    if (g_fdSinal >= 0)
        throw std::logic_error("SinaisDeEncerramento: já há uma instância");
    estado_->aoSinal = std::move(aoSinal);
    // Non-blocking, so that the handler cannot get stuck writing and the read loop stops when the
    // socket is empty; close-on-exec, so that programs started from this one do not inherit the
    // descriptors.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, estado_->fds) != 0)
        throw std::runtime_error("SinaisDeEncerramento: socketpair falhou");
    estado_->notificador = new QSocketNotifier(estado_->fds[1], QSocketNotifier::Read, this);
    connect(estado_->notificador, &QSocketNotifier::activated, this, [this] {
        // one signal at a time: the windows closing may ask the user, and
        // a signal meanwhile waits for the answer
        estado_->notificador->setEnabled(false);
        unsigned char b = 0;
        // Takes every byte waiting, one call of the callback for each, and ends when a read brings
        // nothing.
        while (::read(estado_->fds[1], &b, 1) == 1)
            if (estado_->aoSinal)
                estado_->aoSinal(int(b));
        estado_->notificador->setEnabled(true);
    });
    // The descriptor and the counters are ready before the handler is installed, so the very first
    // signal already finds them set.
    g_fdSinal = estado_->fds[0];
    for (int i = 0; i < QuantosSinais; ++i)
        g_jaRecebido[i] = 0;
    struct sigaction a = {};
    a.sa_handler = anotarSinal;
    sigemptyset(&a.sa_mask);
    // System calls that support it are restarted after the handler instead of failing with EINTR
    // in unrelated code.
    a.sa_flags = SA_RESTART;
    for (int i = 0; i < QuantosSinais; ++i)
        sigaction(SinaisTratados[i], &a, &estado_->anteriores[i]);
}

// Undoes the set-up in a set order: the earlier actions come back first, so that later signals no
// longer reach this handler, and the notifier goes before the descriptors it watches are closed.
SinaisDeEncerramento::~SinaisDeEncerramento()
{
    for (int i = 0; i < QuantosSinais; ++i)
        sigaction(SinaisTratados[i], &estado_->anteriores[i], nullptr);
    g_fdSinal = -1;
    delete estado_->notificador;
    for (int fd : estado_->fds)
        ::close(fd);
}
#else
struct SinaisDeEncerramento::Estado {
};

// On other platforms the object does nothing, and the callback is dropped without being called.
SinaisDeEncerramento::SinaisDeEncerramento(std::function<void(int)>, QObject *parent)
    : QObject(parent), estado_(std::make_unique<Estado>())
{
}

SinaisDeEncerramento::~SinaisDeEncerramento() = default;
#endif

// ---------------------------------------------------------------- creation order

namespace CriacaoAplicacao {

namespace {
// The factories are found by class name; the created objects are kept in a vector because the
// order of creation decides the order of release.
struct Estado {
    std::map<QString, std::function<std::shared_ptr<void>()>> fabricas;
    std::vector<std::pair<QString, std::shared_ptr<void>>> criados;
};
// Registration runs from static initialisers, possibly before this file's other globals are ready,
// so the state is built on first use.
Estado &estado()
{
    static Estado e;
    return e;
}
} // namespace

// A class listed without a registered factory is skipped, and one registered but not listed here
// is not created by criarTodos.
const QStringList &ordem()
{
    static const QStringList o = {
        QStringLiteral("TMenu"), QStringLiteral("TfrmImprimir_cupom"), QStringLiteral("RAVAzorudi"),
        QStringLiteral("TDMUsuario"), QStringLiteral("TProcessando"), QStringLiteral("TDMCheque"),
        QStringLiteral("TDMCaixa"), QStringLiteral("TDMEscrita"), QStringLiteral("TDMProducao"),
        QStringLiteral("TDMServico"), QStringLiteral("TDMCompra"), QStringLiteral("TCalculadora"),
        QStringLiteral("TCalendario"), QStringLiteral("TConfigMenu"), QStringLiteral("TDifData"),
        QStringLiteral("TCores"), QStringLiteral("TFormErro"), QStringLiteral("TProgress"),
        QStringLiteral("TDMFaturamento"), QStringLiteral("TDMFicha"), QStringLiteral("TDMFinanceiro"),
        QStringLiteral("TDMContabil"), QStringLiteral("TDMConfig"), QStringLiteral("TDMEscrita_Entrada"),
        QStringLiteral("TDMGrafica"), QStringLiteral("TDMXML"), QStringLiteral("TDMSped"),
        QStringLiteral("TDMMaquina"), QStringLiteral("TDMTarefa"), QStringLiteral("TDMEscrita_Saida"),
        QStringLiteral("TDMCTe"), QStringLiteral("TDMCertificado"), QStringLiteral("TDMSimples"),
        QStringLiteral("TDMCotacao"), QStringLiteral("TfrmDialago"), QStringLiteral("TDMMDFe"),
        QStringLiteral("TDMReceber"), QStringLiteral("TfrmImportarExtratoCNAB240"), QStringLiteral("TfrmAuditor"),
        QStringLiteral("TfrmSINCO"), QStringLiteral("TfrmImportarExtratoProsoft"), QStringLiteral("TfrmClienteVendedor"),
        QStringLiteral("TfrmPedidoRastreamento"), QStringLiteral("TfrmConsultaNFeDest")};
    return o;
}

void registrar(const QString &classe, std::function<std::shared_ptr<void>()> fabrica)
{
    // Registering a class again replaces its factory; an object already created from the earlier
    // one stays.
    estado().fabricas[classe] = std::move(fabrica);
}

bool registrada(const QString &classe) { return estado().fabricas.count(classe) > 0; }

QStringList criarTodos() { return criarRegistradasDepois({}); }

// In the map's sorted order of names, not in the order of creation.
QStringList registradas()
{
    QStringList todas;
    for (const auto &f : estado().fabricas)
        todas << f.first;
    return todas;
}

QStringList criarRegistradasDepois(const QStringList &antes)
{
    QStringList feitos;
    for (const QString &c : ordem()) {
        auto it = estado().fabricas.find(c);
        // Skips classes without a factory, those the caller names in antes and those that already
        // exist, so calling this again creates only what is still missing.
        if (it == estado().fabricas.end() || antes.contains(c) || instancia(c))
            continue;
        // The object is recorded only after its factory returns; if the factory throws, the
        // objects made earlier remain recorded and can still be released.
        estado().criados.emplace_back(c, it->second());
        feitos << c;
    }
    return feitos;
}

// Answers null for a class not created. The caller shares ownership, so a pointer it keeps holds
// the object alive even after liberarTodos.
std::shared_ptr<void> instancia(const QString &classe)
{
    for (auto &p : estado().criados)
        if (p.first == classe)
            return p.second;
    return nullptr;
}

void liberarTodos()
{
    // in the reverse order of creation
    auto &c = estado().criados;
    // Removed one at a time from the end, because clear() does not promise an order of
    // destruction.
    while (!c.empty())
        c.pop_back();
}

} // namespace CriacaoAplicacao

// the classes of this part of the core
namespace {
// a shared data module of the areas, made in its place of the order and
// known through its global while it lives
template <class M>
void registrarModuloDeArea(const QString &classe, M *&global)
{
    // The pointer is captured by reference, since the factory assigns it long after this function
    // has returned; it must therefore outlive the registry.
    CriacaoAplicacao::registrar(classe, [&global] {
        // The custom deleter clears the global before deleting the module, and only if it still
        // points at this one, so a newer module's pointer is not lost.
        auto m = std::shared_ptr<M>(new M, [&global](M *p) {
            if (global == p)
                global = nullptr;
            delete p;
        });
        global = m.get();
        // the module's calculated fields before any of its datasets opens
        InstalarCalculosDeArea();
        return std::static_pointer_cast<void>(m);
    });
}

// The global object below runs this constructor before main. Only factories are stored at that
// point; no widget is built, as Qt needs its QApplication first.
struct RegistroNucleo {
    RegistroNucleo()
    {
        CriacaoAplicacao::registrar(QStringLiteral("RAVAzorudi"), [] {
            // No custom deleter is needed here, because the module's own destructor clears
            // VIVudorov.
            auto m = std::make_shared<RAVAzorudi>();
            // Set before the calculated fields are installed, since that function is given no
            // module as an argument.
            VIVudorov = m.get();
            InstalarCalculosPrincipais();
            return std::static_pointer_cast<void>(m);
        });
        registrarModuloDeArea(QStringLiteral("TDMCheque"), DMCheque);
        registrarModuloDeArea(QStringLiteral("TDMCaixa"), DMCaixa);
        registrarModuloDeArea(QStringLiteral("TDMEscrita"), DMEscrita);
        registrarModuloDeArea(QStringLiteral("TDMFaturamento"), DMFaturamento);
        registrarModuloDeArea(QStringLiteral("TDMContabil"), DMContabil);
        registrarModuloDeArea(QStringLiteral("TDMConfig"), DMConfig);
        registrarModuloDeArea(QStringLiteral("TDMEscrita_Saida"), DMEscrita_Saida);
        CriacaoAplicacao::registrar(QStringLiteral("TProcessando"), [] {
            // As with the area modules, releasing the window clears its global, so code that tests
            // Processando does not find a deleted window.
            auto f = std::shared_ptr<TProcessando>(new TProcessando, [](TProcessando *p) {
                if (Processando == p)
                    Processando = nullptr;
                delete p;
            });
            Processando = f.get();
            return std::static_pointer_cast<void>(f);
        });
        // the error window is made afresh for every message; the row stands
        CriacaoAplicacao::registrar(QStringLiteral("TFormErro"), [] { return std::static_pointer_cast<void>(std::make_shared<TFormErro>()); });
        // the second, hidden splash instance of the creation order
        CriacaoAplicacao::registrar(QStringLiteral("TProgress"), [] { return std::static_pointer_cast<void>(std::make_shared<TProgress>()); });
    }
} g_registroNucleo;
} // namespace
