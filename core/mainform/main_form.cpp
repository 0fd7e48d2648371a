#include "main_form.h"

#include "shortcuts.h"
#include "tiles.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/supervisor_release.h"
#include "core/data/connection.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/login/login_form.h"
#include "core/mainmenu/main_menu.h"
#include "core/session/idle_time_text.h"
#include "core/session/idle_watcher.h"
#include "core/session/screen_lock.h"
#include "core/ui/dialogs.h"
#include "core/utils/text_routines.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

TMenu *Menu = nullptr;

namespace {

QString texto(::Query &q, const char *coluna)
{
    return q.rows().empty() ? QString() : q.value(QString::fromLatin1(coluna)).toString().trimmed();
}

QLabel *painel(const QString &nome, QWidget *pai, int pixels, bool negrito = false)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPixelSize(pixels);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

} // namespace

TMenu::TMenu(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Menu"));
    setWindowTitle(QStringLiteral("Sistema de Informação"));
    Encerrar = [] { QCoreApplication::exit(0); };

    MenuP = new QMenuBar(this);
    MenuP->setObjectName(QStringLiteral("MenuP"));
    MenuP->setNativeMenuBar(false);
    setMenuBar(MenuP);
    MontarMenuPrincipal(MenuP);
    GanchosMenu().encerrar = [this] { terminar(); };
    GanchosMenu().dadosEmpresa = [this] { DadosEmpresa(); };
    // the company saved in its register: the header shows it at once
    InstalarAvisoEmpresaGravada([this] { DadosEmpresa(); });

    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("AreaPrincipal"));
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, QColor(0xdf, 0xe6, 0xee));
    area->setPalette(pal);
    setCentralWidget(area);

    LogoMarca = new QLabel(area);
    LogoMarca->setObjectName(QStringLiteral("LogoMarca"));
    LogoMarca->setScaledContents(true);
    montarCabecalho(area);
    montarTiles(area);

    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    SBServidor = new QLabel(SB);
    SBServidor->setObjectName(QStringLiteral("SBServidor"));
    SBServidor->setFixedWidth(520);
    SBOcioso = new QLabel(SB);
    SBOcioso->setObjectName(QStringLiteral("SBOcioso"));
    SBOcioso->setMinimumWidth(50);
    SBOcioso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SB->addWidget(SBServidor);
    SB->addPermanentWidget(SBOcioso);
    setStatusBar(SB);

    EMPRESA.setSQL(QStringLiteral(
        "SELECT EMP.EMPRESA, EMP.RAZAO, EMP.FANTASIA, EMP.ENDERECO, CID.DESCRICAO AS CIDADE, CID.UF, EMP.BAIRRO, "
        "EMP.CEP, EMP.ddd_fone, EMP.FONE, EMP.NUMERO, EMP.email, EMP.homepage FROM EMPRESA EMP, CIDADE CID WHERE "
        "EMP.CIDADE = CID.CIDADE AND EMP.EMPRESA = :EMPRESA"));

    // the idle count and the lock it leads to
    Timer = new VigiaOcioso(this);
    Timer->AoBloquear = [this] { Bloquear(); };
    connect(Timer, &VigiaOcioso::ContadorAlterado, this, [this](int s) { atualizarOcioso(s); });
    atualizarOcioso(ContadorOcioso);

    // the short cuts of every window, and this window's own keys
    auto *atalhos = new FiltroAtalhos(this);
    atalhos->teclasDaJanela = [this](QObject *receptor, QKeyEvent *e) {
        auto *w = qobject_cast<QWidget *>(receptor);
        if (!w || w->window() != this || QApplication::activeModalWidget())
            return false;
        return TeclaPrincipal(e);
    };
    Menu = this;
}

TMenu::~TMenu()
{
    if (Menu == this)
        Menu = nullptr;
    GanchosMenu() = {};
    InstalarAvisoEmpresaGravada({});
}

void TMenu::montarCabecalho(QWidget *area)
{
    pnl_barra = new QWidget(area);
    pnl_barra->setObjectName(QStringLiteral("pnl_barra"));
    pnl_barra->setAutoFillBackground(true);
    QPalette pal = pnl_barra->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pnl_barra->setPalette(pal);
    pnl_barra->setFixedHeight(80);
    auto *grade = new QGridLayout(pnl_barra);
    grade->setContentsMargins(16, 6, 16, 6);
    grade->setHorizontalSpacing(24);
    grade->setVerticalSpacing(2);
    pnlRazao = painel(QStringLiteral("pnlRazao"), pnl_barra, 18, true);
    pnlRazao->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    pnlEndereco = painel(QStringLiteral("pnlEndereco"), pnl_barra, 12);
    pnlNumero = painel(QStringLiteral("pnlNumero"), pnl_barra, 12);
    pnlCidade = painel(QStringLiteral("pnlCidade"), pnl_barra, 12);
    pnlFone = painel(QStringLiteral("pnlFone"), pnl_barra, 12);
    pnlemail = painel(QStringLiteral("pnlemail"), pnl_barra, 12);
    pnlSite = painel(QStringLiteral("pnlSite"), pnl_barra, 12);
    grade->addWidget(pnlRazao, 0, 0, 1, 4);
    grade->addWidget(pnlEndereco, 1, 0);
    grade->addWidget(pnlNumero, 1, 1);
    grade->addWidget(pnlCidade, 1, 2);
    grade->addWidget(pnlFone, 2, 0);
    grade->addWidget(pnlemail, 2, 1);
    grade->addWidget(pnlSite, 2, 2);
    grade->setColumnStretch(3, 1);

    pnlData = painel(QStringLiteral("pnlData"), area, 13, true);
    pnlData->setAutoFillBackground(true);
    pnlData->setStyleSheet(QStringLiteral("QLabel#pnlData { background: #ECEAE6; color: red; padding-left: 16px; }"));
    pnlData->setFixedHeight(24);
}

void TMenu::montarTiles(QWidget *area)
{
    for (const Tile &t : TilesPrincipais()) {
        auto *b = new QToolButton(area);
        b->setObjectName(QString::fromLatin1(t.nome));
        // Tab walks the tiles and Enter runs the one in focus: a tile is
        // the only way into some forms, and every way in has a key
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(IconeTile(t));
        b->setIconSize(QSize(LarguraTile, AlturaTile));
        b->setToolTip(QString::fromUtf8(t.titulo) + QStringLiteral(" - ") + QString::fromUtf8(t.subtitulo));
        b->setGeometry(EsquerdaTiles[t.coluna - 1], TopoTiles[t.linha - 1], LarguraTile, AlturaTile);
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"
                                        "QToolButton:hover { background: rgba(255,255,255,90); border-radius: 8px; }"
                                        "QToolButton:focus { border: 3px solid #1f4e79; border-radius: 8px; }"));
        const QString nome = b->objectName();
        connect(b, &QToolButton::clicked, this, [this, nome] {
            try {
                ClicarTile(nome);
            } catch (...) {
                if (ObjTrataErro)
                    ObjTrataErro->TratarExcecao(this, std::current_exception());
                else
                    throw;
            }
        });
    }
    // the tab order of the tiles: row by row, as they stand
    std::vector<const Tile *> ordem;
    for (const Tile &t : TilesPrincipais())
        ordem.push_back(&t);
    std::stable_sort(ordem.begin(), ordem.end(), [](const Tile *a, const Tile *b) {
        return std::pair(a->linha, a->coluna) < std::pair(b->linha, b->coluna);
    });
    for (std::size_t i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(tile(QString::fromLatin1(ordem[i - 1]->nome)), tile(QString::fromLatin1(ordem[i]->nome)));
    // the header across the top, the logo below it, the tiles over the logo
    area->installEventFilter(this);
    dispor();
}

void TMenu::dispor()
{
    QWidget *area = centralWidget();
    pnl_barra->setGeometry(0, 0, area->width(), 80);
    pnlData->setGeometry(0, 80, area->width(), 24);
    LogoMarca->setGeometry(0, 104, area->width(), qMax(0, area->height() - 104));
    LogoMarca->lower();
}

QToolButton *TMenu::tile(const QString &nome) const { return findChild<QToolButton *>(nome); }

bool TMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        dispor();
    return QMainWindow::eventFilter(watched, event);
}

void TMenu::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (iniciado_ || !IniciarAoMostrar)
        return;
    iniciado_ = true;
    // the login runs once the window is on the screen and the loop turns
    QTimer::singleShot(0, this, [this] {
        try {
            Iniciar();
        } catch (...) {
            if (ObjTrataErro)
                ObjTrataErro->TratarExcecao(this, std::current_exception());
            terminar();
        }
    });
}

bool TMenu::Iniciar()
{
    SetCores();
    Timer->Parar();
    LimiteOcioso = 6000;
    AbrirFormulario(QStringLiteral("TLOGIN"));
    if (!LoginAceito()) {
        terminar();
        return false;
    }
    AposLogin();
    return true;
}

void TMenu::AposLogin()
{
    if (VIVudorov && VIVudorov->EMPRESA.Active() && !VIVudorov->EMPRESA.IsEmpty()) {
        ClientDataSet &e = VIVudorov->EMPRESA;
        auto campo = [&](const char *c) {
            Field *f = e.FindField(QString::fromLatin1(c));
            return f ? f->AsString().trimmed() : QString();
        };
        setWindowTitle(QStringLiteral("Empresa[") + PadL(campo("EMPRESA"), 4, QLatin1Char('0')) + QStringLiteral("] -> ") +
                       campo("RAZAO") + QStringLiteral("     ") + campo("NOME_CIDADE") + QStringLiteral("/") + campo("UF"));
    }
    Timer->Iniciar();
    SBServidor->setText(QStringLiteral("Servidor:") + ServidorBanco.toLower() + QStringLiteral(" |"));
    MostraLogoMarca();
    ObterEstacaoUsuario();
    if (UsuarioConectado() > 0 && UsuarioAtual != QLatin1String("SUPERVISOR") && UsuarioSuper != QLatin1String("S"))
        AplicarPermissoesMenu();
    DadosEmpresa();
    ConfiguraModulo();
}

void TMenu::AplicarPermissoesMenu() { ConfigurarMenuAcesso(UsuarioConectado(), MenuP); }

void TMenu::DadosEmpresa()
{
    if (!VIVudorov)
        return;
    AbrirConsulta(VIVudorov->SQL_EMPRESA, VIVudorov->EMPRESA, {CodigoEmpresa});
    EMPRESA.setConnection(&VIVudorov->CONEXAO);
    AbrirConsultaSQL(EMPRESA, {CodigoEmpresa});
    ObterEstacaoUsuario();
    const QString codigo = QString::number(CodigoEmpresa);
    if (EMPRESA.rows().empty()) {
        // a company whose city has no row gets an empty header
        for (QLabel *l : {pnlRazao, pnlEndereco, pnlCidade, pnlFone, pnlNumero, pnlemail, pnlSite})
            l->clear();
    } else {
        pnlRazao->setText(QStringLiteral("[") + PadL(codigo, 3, QLatin1Char('0')) + QStringLiteral("] - ") +
                          NomeProprio(texto(EMPRESA, "RAZAO")));
        pnlEndereco->setText(PadL(NomeProprio(texto(EMPRESA, "ENDERECO")), 60, QLatin1Char(' '), PadDireita) +
                             QStringLiteral(" CEP:") + texto(EMPRESA, "CEP"));
        // the city and state calculated for the company row
        pnlCidade->setText(NomeProprio(TextoDe(VIVudorov->EMPRESA, QStringLiteral("NOME_CIDADE"))) + QStringLiteral("-") +
                           TextoDe(VIVudorov->EMPRESA, QStringLiteral("UF")));
        pnlFone->setText(QStringLiteral("Fone:(") + texto(EMPRESA, "DDD_FONE") + QStringLiteral(")") + texto(EMPRESA, "FONE"));
        pnlNumero->setText(QStringLiteral("Número:") + texto(EMPRESA, "NUMERO"));
        pnlemail->setText(QStringLiteral("email: ") + texto(EMPRESA, "EMAIL"));
        pnlSite->setText(QStringLiteral("Site: ") + texto(EMPRESA, "HOMEPAGE"));
    }
    const QDate hoje = QDate::currentDate();
    pnlData->setText(QStringLiteral("Hoje ") + DiaSemana(hoje) + QStringLiteral(",") + ExtensoMes(hoje));
    SetCores();
}

void TMenu::ConfiguraModulo() { ::ConfiguraModulo(MenuP); }

void TMenu::SetCores() { CarregarCores(VarianteCores::Principal); }

void TMenu::MostraLogoMarca()
{
    for (const char *nome : {"erp.jpg", "logomarca.jpg"}) {
        const QString arquivo = PastaSistema + QString::fromLatin1(nome);
        if (!QFileInfo::exists(arquivo))
            continue;
        QImageReader leitor(arquivo);
        const QImage imagem = leitor.read();
        if (imagem.isNull())
            throw std::runtime_error(
                QStringLiteral("Não foi possível ler a imagem \"%1\": %2").arg(arquivo, leitor.errorString()).toStdString());
        LogoMarca->setPixmap(QPixmap::fromImage(imagem));
        return;
    }
    LogoMarca->clear();
}

void TMenu::ClicarTile(const QString &nome)
{
    const Tile *t = TilePrincipal(nome);
    if (!t)
        return;
    const QString classe = QString::fromLatin1(t->classe);
    switch (t->verificacao) {
    case VerificacaoTile::Item:
        if (!AcessoMenu(QString::fromLatin1(t->item))) {
            Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
            return;
        }
        break;
    case VerificacaoTile::Super:
        if (UsuarioSuper != QLatin1String("S")) {
            Dialogs::Information(QStringLiteral("Acesso negado !!!"));
            return;
        }
        break;
    case VerificacaoTile::Login:
        TrocarUsuario();
        return;
    case VerificacaoTile::Nenhuma:
        break;
    }
    AbrirFormulario(classe);
}

bool TMenu::TeclaPrincipal(QKeyEvent *e)
{
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    switch (e->key()) {
    case Qt::Key_S:
        if (!ctrl)
            return false;
        // the SQL console only after a supervisor's release
        AbrirFormularioLiberado(QStringLiteral("TfrmSQL"));
        return true;
    case Qt::Key_P:
        if (!ctrl)
            return false;
        if (!RecusadoEmSeguranca())
            AbrirFormulario(QStringLiteral("TPESQUISA_PRODUTO"));
        return true;
    case Qt::Key_F2:
        if (!RecusadoEmSeguranca())
            TrocarEmpresa(true);
        return true;
    case Qt::Key_F3:
        AbrirFormulario(QStringLiteral("TCalculadora"));
        return true;
    case Qt::Key_F4:
        AbrirFormulario(QStringLiteral("TCalendario"));
        return true;
    case Qt::Key_F5:
        AbrirFormulario(QStringLiteral("TfrmAgenda"));
        return true;
    case Qt::Key_F6:
        TrocarUsuario();
        return true;
    case Qt::Key_F12:
        // Ctrl+F12: the maintenance dialog of the master user
        if (ctrl && UsuarioAtual == QLatin1String("SUPERVISOR"))
            AbrirFormulario(QStringLiteral("TAbout"));
        return true;
    case Qt::Key_Escape:
        if (Dialogs::Confirm(QStringLiteral("Deseja Sair do Sistema ?")))
            terminar();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // the tile in focus opens its form
        if (auto *b = qobject_cast<QToolButton *>(focusWidget()); b && TilePrincipal(b->objectName())) {
            if (e->modifiers() & ~Qt::KeypadModifier)
                return false;
            b->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TMenu::TrocarEmpresa(bool comModulos)
{
    AbrirFormulario(QStringLiteral("TTROCA_EMPRESA"));
    DadosEmpresa();
    if (comModulos)
        ConfiguraModulo();
}

void TMenu::TrocarUsuario()
{
    ExecutarTrocaUsuario([this] { AplicarPermissoesMenu(); }, [this] { terminar(); });
}

void TMenu::Bloquear()
{
    ExecutarBloqueio([this] { AplicarPermissoesMenu(); }, [this] { terminar(); });
}

void TMenu::atualizarOcioso(int segundos) { SBOcioso->setText(TextoTempoOcioso(segundos)); }

void TMenu::terminar()
{
    if (encerrando_)
        return;
    encerrando_ = true;
    Timer->Parar();
    if (Encerrar)
        Encerrar();
}

void TMenu::PedirEncerramento()
{
    // the modal windows from the top down, then the others; a window still
    // on the screen after its close refused it. A modal window that is no
    // longer on the screen cannot be closed again: the end of the program
    // leaves its loop, as it leaves every other.
    QPointer<QWidget> janela;
    while ((janela = QApplication::activeModalWidget()) && janela != this && janela->isVisible()) {
        janela->close();
        if (janela && janela->isVisible())
            return;
        if (janela && janela == QApplication::activeModalWidget())
            break; // closed, yet still the modal one
    }
    QList<QPointer<QWidget>> janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            janelas << w;
    for (const QPointer<QWidget> &outra : janelas) {
        if (!outra || !outra->isVisible())
            continue;
        outra->close();
        if (outra && outra->isVisible())
            return;
    }
    encerradoAPedido_ = true;
    close();
}

void TMenu::closeEvent(QCloseEvent *e)
{
    // closing the main window in any way ends the program
    e->accept();
    terminar();
}
