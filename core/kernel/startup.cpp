#include "startup.h"

#include "error_handler.h"
#include "main_data_module.h"
#include "working_context.h"

#include "core/config/deployment.h"
#include "core/encoding/ini_file.h"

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

TProcessando *Processando = nullptr;

namespace {
QString g_pastaPrograma;
}

void DefinirPastaDoPrograma(const QString &pasta) { g_pastaPrograma = pasta; }

QString PastaDoPrograma()
{
    QString p = QDir::toNativeSeparators(g_pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : g_pastaPrograma);
    if (!p.endsWith(QDir::separator()))
        p += QDir::separator();
    return p;
}

void LerServerCfg()
{
    IniFile ini(PastaSistema + QStringLiteral("SERVER.CFG"));
    ServidorBanco = ini.ReadString(QStringLiteral("SERVER"), QStringLiteral("ENDERECO"), QString());
    UsuarioBanco = ini.ReadString(QStringLiteral("SERVER"), QStringLiteral("USUARIO"), QStringLiteral("SYSDBA"));
    if (ini.ValueExists(QStringLiteral("SERVER"), QStringLiteral("SENHA"))) {
        SenhaBanco = ini.ReadString(QStringLiteral("SERVER"), QStringLiteral("SENHA"), QString());
    } else {
        try {
            SenhaBanco = Deployment::current().defaultDatabasePassword();
        } catch (const std::exception &) {
            SenhaBanco.clear(); // no installation settings: the embedded engine needs none
        }
    }
}

QString ArquivoCoresUsuario()
{
    QString nome = UsuarioAtual.trimmed();
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : nome)
        if (c.unicode() < 32 || proibidos.contains(c))
            c = QLatin1Char('_');
    for (QChar &c : nome) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('_');
    }
    const QString arquivo = nome + QStringLiteral(".INI");
    return PastaSistema.isEmpty() ? arquivo : QDir(PastaSistema).filePath(arquivo);
}

void CarregarCores(VarianteCores variante)
{
    const bool principal = variante == VarianteCores::Principal;
    const QString tela = principal ? QStringLiteral("$0081C0C0") : QStringLiteral("$00D8D8D8");
    PastaSistema = PastaDoPrograma();
    IniFile ini(ArquivoCoresUsuario());
    const QString C = QStringLiteral("CORES"), G = QStringLiteral("GRID");
    if (QFileInfo::exists(PastaSistema + QStringLiteral("CORES.INI"))) {
        CorTela = ini.ReadString(C, QStringLiteral("TELA"), tela);
        CorTexto = ini.ReadString(C, QStringLiteral("TEXTO"), QStringLiteral("clBlack"));
        CorEdicao = ini.ReadString(C, QStringLiteral("EDICAO"), QStringLiteral("clWindow"));
        CorFoco = ini.ReadString(C, QStringLiteral("FOCUS"), QStringLiteral("clBlue"));
        CorDBTexto = ini.ReadString(C, QStringLiteral("DBTEXTO"), QStringLiteral("clBlue"));
        CorLink = ini.ReadString(G, QStringLiteral("LINK"), QStringLiteral("$00BBFFBB"));
        CorLeitura = ini.ReadString(G, QStringLiteral("LEITURA"), QStringLiteral("clWhite"));
        return;
    }
    ini.WriteString(C, QStringLiteral("TELA"), principal ? tela : QStringLiteral("clSkyBlue"));
    ini.WriteString(C, QStringLiteral("TEXTO"), QStringLiteral("clBlack"));
    ini.WriteString(C, QStringLiteral("EDICAO"), QStringLiteral("clWindow"));
    ini.WriteString(C, QStringLiteral("FOCUS"), QStringLiteral("clBlue"));
    ini.WriteString(C, QStringLiteral("DBTEXTO"), QStringLiteral("clBlue"));
    ini.WriteString(G, QStringLiteral("LINK"), QStringLiteral("$00BBFFBB"));
    ini.WriteString(G, QStringLiteral("LEITURA"), QStringLiteral("clWhite"));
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
    PastaSistema = PastaDoPrograma();
    LerServerCfg();
    CarregarCores();
}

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
    setWindowOpacity(230.0 / 255.0);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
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
    if (QScreen *s = QApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    show();
    raise();
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- creation order

namespace CriacaoAplicacao {

namespace {
struct Estado {
    std::map<QString, std::function<std::shared_ptr<void>()>> fabricas;
    std::vector<std::pair<QString, std::shared_ptr<void>>> criados;
};
Estado &estado()
{
    static Estado e;
    return e;
}
} // namespace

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
    estado().fabricas[classe] = std::move(fabrica);
}

bool registrada(const QString &classe) { return estado().fabricas.count(classe) > 0; }

QStringList criarTodos()
{
    QStringList feitos;
    for (const QString &c : ordem()) {
        auto it = estado().fabricas.find(c);
        if (it == estado().fabricas.end())
            continue;
        estado().criados.emplace_back(c, it->second());
        feitos << c;
    }
    return feitos;
}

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
    while (!c.empty())
        c.pop_back();
}

} // namespace CriacaoAplicacao

// the classes of this part of the core
namespace {
struct RegistroNucleo {
    RegistroNucleo()
    {
        CriacaoAplicacao::registrar(QStringLiteral("RAVAzorudi"), [] {
            auto m = std::make_shared<RAVAzorudi>();
            VIVudorov = m.get();
            return std::static_pointer_cast<void>(m);
        });
        CriacaoAplicacao::registrar(QStringLiteral("TProcessando"), [] {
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
