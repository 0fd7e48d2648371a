#include "search_form.h"

#include "field_layout.h"
#include "search_sql.h"

#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/application.h"
#include "core/ui/colors.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QValidator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// the collector's text takes a character only while it has 30 or fewer
constexpr int kMaximoColetor = 30;

// the filter edit keeps what the search base makes of each typed or pasted text
class ValidadorFiltro : public QValidator
{
public:
    ValidadorFiltro(std::function<QString(const QString &)> ajustar, QObject *pai)
        : QValidator(pai), ajustar_(std::move(ajustar))
    {
    }
    State validate(QString &texto, int &pos) const override
    {
        const QString ajustado = ajustar_(texto);
        if (ajustado != texto) {
            pos = std::min(pos, int(ajustado.size()));
            texto = ajustado;
        }
        return Acceptable;
    }

private:
    std::function<QString(const QString &)> ajustar_;
};

// the count of a list, posted behind the grid's painting of its first rows
const QEvent::Type kEventoContagem = QEvent::Type(QEvent::registerEventType());

class EventoContagem : public QEvent
{
public:
    explicit EventoContagem(int geracao) : QEvent(kEventoContagem), geracao(geracao) {}
    const int geracao;
};

// the values of these parameters, where `q` has parameters of the same names
void copiarParametros(const std::vector<Param> &de, ::Query &q)
{
    for (const Param &p : de)
        if (Param *c = q.FindParam(p.name))
            c->value = p.value, c->bound = p.bound;
}

std::vector<Param> parametrosDe(::Query &q)
{
    std::vector<Param> r;
    for (int i = 0; i < q.ParamCount(); ++i)
        r.push_back(q.Params(i));
    return r;
}

int contarCom(::Query &contagem, const std::vector<Param> &parametros)
{
    copiarParametros(parametros, contagem);
    contagem.Open();
    const int n = contagem.IsEmpty() ? 0 : int(dbvalue::toInt(contagem.rows().front().front()));
    contagem.Close();
    return n;
}

// A count on a connection of its own, in a transaction that only reads: a
// transaction that may write would have its end written to the disk at
// every count, which the list being read beside it would wait for. Nothing
// when `descartada` says, once the transaction is on, that the count is of
// no use any more.
std::optional<int> contarSoLendo(Connection &c, const QString &sql, const std::vector<Param> &parametros,
                                 const std::function<bool()> &descartada)
{
    c.StartReadOnlyTransaction();
    try {
        std::optional<int> n;
        if (!descartada())
            n = contarCom(c.prepared(sql), parametros);
        c.Commit();
        return n;
    } catch (...) {
        try {
            c.Rollback();
        } catch (...) {
        }
        throw;
    }
}

int contar(Connection *c, const QString &sql, const std::vector<Param> &parametros)
{
    ::Query contagem(c);
    contagem.setSQL(sql);
    return contarCom(contagem, parametros);
}

Connection &conexaoPadrao(Connection *c)
{
    if (c)
        return *c;
    if (!VIVudorov)
        throw std::logic_error("pesquisa sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}

} // namespace

// The counts of one search, each run on a connection of their own (opened
// with the first) in a thread of their own, so that neither the list nor
// the typing waits for them; a count asked for replaces one not started
// yet and stops the one running (its list is gone), on the engine too.
// Each answer goes to the interface thread: the rows counted, or nothing
// when the count could not run there or was stopped.
//
// A count still reading when another list is asked for would read beside
// that list's first rows on the same engine and slow them down by half
// again: stopping it (cancelar) waits until it has left the engine, which
// takes a fraction of a millisecond. The engine takes a cancellation only
// while a statement runs: a count dropped while its transaction starts does
// not run, and a cancellation that arrives as its statement is starting is
// sent again until the count stops.
class ContadorDePesquisa
{
public:
    using Entrega = std::function<void(std::optional<int>)>;

    explicit ContadorDePesquisa(Connection::Params params) : params_(std::move(params))
    {
        fio_ = std::thread([this] { rodar(); });
    }
    ~ContadorDePesquisa()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            fim_ = true;
            descartarEmCurso();
        }
        cv_.notify_all();
        fio_.join();
    }
    ContadorDePesquisa(const ContadorDePesquisa &) = delete;
    ContadorDePesquisa &operator=(const ContadorDePesquisa &) = delete;

    void pedir(QString sql, std::vector<Param> parametros, Entrega entregar)
    {
        std::optional<Pedido> substituido;
        {
            std::lock_guard<std::mutex> l(m_);
            substituido = std::move(pedido_);
            pedido_ = Pedido{std::move(sql), std::move(parametros), std::move(entregar)};
            descartarEmCurso();
        }
        cv_.notify_all();
        if (substituido)
            substituido->entregar(std::nullopt);
    }

    // the count taken up now is dropped (the list it was for is gone) and
    // answers nothing; one reading is stopped, and this returns once it has
    // left the engine (at most `limite` later: a count that will not stop
    // goes on beside what follows)
    void cancelar(std::chrono::milliseconds limite = std::chrono::milliseconds(50))
    {
        std::unique_lock<std::mutex> l(m_);
        descartarEmCurso();
        const auto ate = std::chrono::steady_clock::now() + limite;
        while (emCurso_ && std::chrono::steady_clock::now() < ate) {
            livre_.wait_for(l, std::chrono::microseconds(100), [this] { return emCurso_ == nullptr; });
            if (emCurso_)
                emCurso_->CancelOperation(); // the first came before its statement ran
        }
    }

private:
    struct Pedido {
        QString sql;
        std::vector<Param> parametros;
        Entrega entregar;
    };

    void rodar()
    {
        std::unique_ptr<Connection> conexao;
        for (;;) {
            std::optional<Pedido> p;
            {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [this] { return fim_ || pedido_.has_value(); });
                p = std::move(pedido_);
                pedido_.reset();
                if (fim_ && !p)
                    break;
                descartado_ = false;
            }
            std::optional<int> linhas;
            // a cancellation meant for a count that had just ended stops the
            // next statement of the connection instead: that one runs again
            for (int vez = 0; vez < 3 && !linhas; ++vez) {
                bool cancelada = false;
                try {
                    if (!conexao) {
                        conexao = std::make_unique<Connection>();
                        conexao->params() = params_;
                        conexao->Open();
                    }
                    {
                        std::lock_guard<std::mutex> l(m_);
                        // dropped before it began: it never reaches the engine
                        if (descartado_)
                            break;
                        emCurso_ = conexao.get();
                    }
                    // a search asks for a handful of counts over and over:
                    // each is prepared once on the connection
                    linhas = contarSoLendo(*conexao, p->sql, p->parametros, [this] {
                        std::lock_guard<std::mutex> l(m_);
                        return descartado_;
                    });
                } catch (const DbError &e) {
                    cancelada = Connection::wasCancellation(e);
                } catch (...) {
                }
                bool descartado;
                {
                    std::lock_guard<std::mutex> l(m_);
                    emCurso_ = nullptr;
                    descartado = descartado_ || fim_;
                }
                livre_.notify_all();
                if (linhas || descartado)
                    break;
                // a connection that failed otherwise is opened again for the next count
                if (!cancelada) {
                    conexao.reset();
                    break;
                }
            }
            {
                std::lock_guard<std::mutex> l(m_);
                if (descartado_)
                    linhas.reset();
            }
            p->entregar(linhas);
        }
    }

    // (under m_) the count taken up is of no use any more
    void descartarEmCurso()
    {
        descartado_ = true;
        if (emCurso_)
            emCurso_->CancelOperation();
    }

    Connection::Params params_;
    std::mutex m_;
    std::condition_variable cv_;
    std::condition_variable livre_; // a count left the engine
    std::optional<Pedido> pedido_;
    Connection *emCurso_ = nullptr; // the connection of the count reading now
    bool descartado_ = false;       // the count taken up was dropped
    bool fim_ = false;
    std::thread fio_;
};

QString RespostaPesquisa()
{
    const QString r = RetornoPesquisa.trimmed();
    return r == QLatin1String("0") ? QString() : r;
}

QString ExecutarPesquisa(Form &pesquisa)
{
    pesquisa.ShowModal();
    return RespostaPesquisa();
}

PesquisaBase::PesquisaBase(DefinicaoPesquisa def, Connection *conexao, QWidget *parent)
    : Form(parent), SQL_PESQUISA(&conexaoPadrao(conexao)), DSP_PESQUISA(&SQL_PESQUISA), PESQUISA(&DSP_PESQUISA),
      def_(std::move(def))
{
    retorno_ = QApplication::focusWidget();
    setObjectName(def_.classe);
    setCaption(def_.titulo);
    setKeyPreview(true);
    SQL_PESQUISA.setSQL(def_.sql);
    PESQUISA.Name = QStringLiteral("PESQUISA");
    PESQUISA.PacketRecords = def_.pacote > 0 ? def_.pacote : -1;
    DataSource_ = new DataSource(&PESQUISA, this);
    DataSource_->setObjectName(QStringLiteral("DataSource"));
    resize(def_.largura, def_.altura);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    Box = new QGroupBox(this);
    Box->setObjectName(QStringLiteral("Box"));
    auto *v = new QVBoxLayout(Box);
    auto *top = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Pesquisa"), Box);
    top->addWidget(rotulo);
    if (def_.estilo == EstiloFiltro::Campo) {
        txtPesquisa = new QLineEdit(Box);
        txtPesquisa->setObjectName(QStringLiteral("txtPesquisa"));
        txtPesquisa->setValidator(new ValidadorFiltro([this](const QString &t) { return ajustarFiltro(t); }, txtPesquisa));
        dropControlsOnPaste(txtPesquisa);
        upperCaseAsTyped(txtPesquisa);
        rotulo->setBuddy(txtPesquisa);
        connect(txtPesquisa, &QLineEdit::textEdited, this, [this] { Posicionar(); });
        top->addWidget(txtPesquisa, 1);
    } else {
        lblPesquisa = new QLabel(Box);
        lblPesquisa->setObjectName(QStringLiteral("lblPesquisa"));
        lblPesquisa->setFrameShape(QFrame::StyledPanel);
        lblPesquisa->setMinimumWidth(260);
        top->addWidget(lblPesquisa, 1);
    }
    auto *f5 = new QLabel(QStringLiteral("[F5]"), Box);
    f5->setObjectName(QStringLiteral("lblF5"));
    top->addWidget(f5);
    if (def_.cadastrar) {
        cmdCadastro = new QPushButton(QStringLiteral("Cadastrar"), Box);
        cmdCadastro->setObjectName(QStringLiteral("cmdCadastro"));
        cmdCadastro->setFocusPolicy(Qt::NoFocus);
        cmdCadastro->setToolTip(QStringLiteral("[F2]"));
        connect(cmdCadastro, &QPushButton::clicked, this, [this] {
            def_.cadastrar();
            // the record just made is among the rows at once
            if (isVisible())
                Pesquisar(def_.prefixo ? textoPesquisa() : EscaparLike(textoPesquisa()));
            activateWindow();
        });
        top->addWidget(cmdCadastro);
        auto *f2 = new QLabel(QStringLiteral("[F2]"), Box);
        f2->setObjectName(QStringLiteral("lblF2"));
        top->addWidget(f2);
    }
    v->addLayout(top);

    dbgPesquisa = new DBGrid(QStringLiteral("dbgPesquisa"), DataSource_, Box);
    std::vector<GridColumn> cols = def_.colunas;
    for (GridColumn &c : cols)
        if (c.fieldName.compare(def_.campoNome, Qt::CaseInsensitive) == 0 && !c.color.isValid())
            c.color = StringToColor(QStringLiteral("clInfoBk"));
    dbgPesquisa->setColumns(cols);
    dbgPesquisa->setTitleColors(StringToColor(QStringLiteral("clBlue")), StringToColor(QStringLiteral("clWhite")));
    if (def_.pintaLinhasPares)
        dbgPesquisa->setEvenRowColor(StringToColor(QStringLiteral("clMoneyGreen")));
    dbgPesquisa->horizontalHeader()->setStretchLastSection(true);
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { Escolher(); });
    // moving above the first row of rows read from a point reads back
    dbgPesquisa->installEventFilter(this);
    dbgPesquisa->viewport()->installEventFilter(this);
    connect(dbgPesquisa->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int acao) {
        QScrollBar *b = dbgPesquisa->verticalScrollBar();
        if (b->value() == b->minimum() && (acao == QAbstractSlider::SliderSingleStepSub ||
                                            acao == QAbstractSlider::SliderPageStepSub ||
                                            acao == QAbstractSlider::SliderToMinimum))
            lerAnteriores();
    });
    v->addWidget(dbgPesquisa, 1);
    root->addWidget(Box, 1);

    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    auto *contagem = new QLabel(SB);
    contagem->setObjectName(QStringLiteral("SB_Panel0"));
    contagem->setMinimumWidth(160);
    SB->addWidget(contagem);
    root->addWidget(SB);
    AplicarEstiloDeEdicao(this);
}

PesquisaBase::~PesquisaBase()
{
    // the counts asked for and not reached yet go with the window
    for (; contagensNaFila_ > 0; --contagensNaFila_)
        TrabalhoDeFundoConcluido();
}

QGroupBox *PesquisaBase::PainelDeValores(const QString &nome, const QString &titulo, const std::vector<ValorMostrado> &valores)
{
    auto *box = new QGroupBox(titulo, Box);
    box->setObjectName(nome);
    auto *campos = new LayoutCampos(box);
    for (const ValorMostrado &v : valores) {
        const QString coluna = QString::fromLatin1(v.campo);
        auto *t = new DBText(QStringLiteral("pnl") + coluna, DataSource_, coluna, box);
        t->setFrameShape(QFrame::StyledPanel);
        auto *rotulo = new QLabel(QString::fromUtf8(v.rotulo), box);
        rotulo->setBuddy(t);
        // the width does not follow the row on show
        if (v.largura > 0)
            t->setFixedWidth(v.largura);
        else
            t->setMinimumWidth(160);
        campos->adicionarLinha(rotulo, t, v.largura > 0 ? LarguraCampo::Natural : LarguraCampo::Coluna, nullptr, false,
                               v.largura > 0 ? 0 : 240);
    }
    return box;
}

void PesquisaBase::ColocarAoLado(QGroupBox *painel, const QString &campo, QWidget *lado)
{
    auto *campos = qobject_cast<LayoutCampos *>(painel->layout());
    QWidget *valor = painel->findChild<QWidget *>(QStringLiteral("pnl") + campo);
    if (!campos || !valor || !campos->colocarAoLado(valor, lado))
        throw std::logic_error("ColocarAoLado: " + campo.toStdString() + " is not a free value of the panel");
}

QWidget *PesquisaBase::FileiraDePaineis(const QString &nome, const std::vector<QWidget *> &paineis)
{
    auto *fileira = new QWidget(Box);
    fileira->setObjectName(nome);
    auto *blocos = new LayoutCampos(fileira);
    blocos->setContentsMargins(0, 0, 0, 0);
    for (QWidget *p : paineis) {
        p->setParent(fileira);
        blocos->adicionarBloco(p, LarguraCampo::Coluna);
    }
    return fileira;
}

QString PesquisaBase::textoPesquisa() const { return txtPesquisa ? txtPesquisa->text() : coletado_; }

void PesquisaBase::setTextoPesquisa(const QString &t)
{
    const QString texto = ajustarFiltro(t.toUpper());
    if (txtPesquisa)
        txtPesquisa->setText(texto);
    else {
        coletado_ = texto;
        lblPesquisa->setText(coletado_);
    }
}

QString PesquisaBase::ajustarFiltro(const QString &texto) const
{
    QString t = TypableText(texto);
    if (!txtPesquisa)
        t.truncate(kMaximoColetor + 1);
    if (tamanhoNome_ <= 0)
        return t;
    if (def_.prefixo)
        t.truncate(tamanhoNome_);
    else
        while (EscaparLike(t).size() > tamanhoNome_)
            t.chop(1);
    return t;
}

void PesquisaBase::limitarFiltro()
{
    const Field *nome = PESQUISA.FindField(def_.campoNome);
    const int tamanho = nome && nome->DataType() == FieldType::String ? nome->Size() : 0;
    if (tamanho == tamanhoNome_)
        return;
    tamanhoNome_ = tamanho;
    if (txtPesquisa) {
        // the edit refuses what would not fit; the text typed so far is held to it
        txtPesquisa->setMaxLength(tamanho > 0 ? tamanho : 32767);
        const QString t = ajustarFiltro(txtPesquisa->text());
        if (t != txtPesquisa->text())
            txtPesquisa->setText(t);
    } else {
        coletado_ = ajustarFiltro(coletado_);
        lblPesquisa->setText(coletado_);
    }
}

QString PesquisaBase::textoContagem() const
{
    return QString::number(linhas_) +
           (def_.estilo == EstiloFiltro::Coletor ? QStringLiteral(" REGISTRO(S) ") : QStringLiteral(" Registro(s) "));
}

int ContarComParametrosDe(::Query &origem, const QString &sqlContagem)
{
    return contar(origem.connection(), sqlContagem, parametrosDe(origem));
}

void PesquisaBase::MostrarContagem(int linhas)
{
    linhas_ = linhas;
    if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        l->setText(textoContagem());
}

void PesquisaBase::PararContagem()
{
    ++geracao_;
    if (contador_)
        contador_->cancelar();
}

void PesquisaBase::MostrarContagem(const QString &sqlContagem)
{
    ++geracao_;
    // the count of the list before this one is of no use now
    if (contador_)
        contador_->cancelar();
    if (!PESQUISA.HasMoreRecords()) {
        MostrarContagem(PESQUISA.RecordCount());
        return;
    }
    if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        l->clear();
    sqlContagem_ = sqlContagem;
    parametrosContagem_ = parametrosDe(SQL_PESQUISA);
    // below the priority of the painting the new rows asked for
    TrabalhoDeFundoIniciado();
    ++contagensNaFila_;
    QCoreApplication::postEvent(this, new EventoContagem(geracao_), Qt::LowEventPriority - 1);
}

void PesquisaBase::contarAgora(int geracao)
{
    --contagensNaFila_;
    if (geracao != geracao_) {
        TrabalhoDeFundoConcluido();
        return;
    }
    Connection *c = SQL_PESQUISA.connection();
    if (!contador_)
        contador_ = std::make_unique<ContadorDePesquisa>(c->params());
    QPointer<PesquisaBase> pesquisa(this);
    contador_->pedir(sqlContagem_, parametrosContagem_, [pesquisa, geracao](std::optional<int> linhas) {
        QMetaObject::invokeMethod(
            qApp,
            [pesquisa, geracao, linhas] {
                if (pesquisa)
                    pesquisa->contagemPronta(geracao, linhas);
                TrabalhoDeFundoConcluido();
            },
            Qt::QueuedConnection);
    });
}

void PesquisaBase::contagemPronta(int geracao, std::optional<int> linhas)
{
    if (geracao != geracao_)
        return;
    // a count the search's own connection could not run is run here
    MostrarContagem(linhas ? *linhas : contar(SQL_PESQUISA.connection(), sqlContagem_, parametrosContagem_));
}

bool PesquisaBase::event(QEvent *e)
{
    if (e->type() == kEventoContagem) {
        contarAgora(static_cast<EventoContagem *>(e)->geracao);
        return true;
    }
    return Form::event(e);
}

void PesquisaBase::Pesquisar(const QString &padrao)
{
    PararContagem();
    voltarAoInicio();
    PESQUISA.Close();
    SQL_PESQUISA.clearParams();
    const QVariantMap extra = def_.parametros ? def_.parametros() : QVariantMap{};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        SQL_PESQUISA.setParam(it.key(), it.value());
    // an empty text is a prefix of every name, not a null
    SQL_PESQUISA.setParam(def_.campoNome, padrao.isNull() ? QStringLiteral("") : padrao);
    PESQUISA.Open();
    PESQUISA.First();
    limitarFiltro();
    // an empty text takes every name: the count then reads no name
    MostrarContagem(ContagemDaConsulta(semFiltroQueTomaTodos(SQL_PESQUISA.SQL())));
}

QString PesquisaBase::semFiltroQueTomaTodos(const QString &sql)
{
    const Param *p = SQL_PESQUISA.FindParam(def_.campoNome);
    const Field *campo = PESQUISA.FindField(def_.campoNome);
    if (!p || !p->bound || !campo)
        return sql;
    const QString valor = dbvalue::toString(p->value);
    if (!(def_.prefixo ? valor.isEmpty() : valor == QLatin1String("%")))
        return sql;
    return SemFiltroDoNome(sql, def_.campoNome, !campo->def().required);
}

bool PesquisaBase::lerPacote()
{
    const int antes = PESQUISA.RecordCount();
    DataSetModel *m = dbgPesquisa->dataModel();
    if (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    return PESQUISA.RecordCount() > antes;
}

void PesquisaBase::lerLista()
{
    if (!sqlDesde_.isEmpty() && SQL_PESQUISA.SQL() == sqlDesde_)
        return;
    sqlDesde_.clear();
    desde_ = QVariant();
    lista_.sql = SQL_PESQUISA.SQL();
    lista_.ordem = semFiltroQueTomaTodos(lista_.sql);
    lista_.parametros = parametrosDe(SQL_PESQUISA);
    lista_.coluna = ColunaDaOrdem(lista_.sql);
    lista_.campo = -1;
    if (lista_.coluna.isEmpty())
        return;
    QString nome = lista_.coluna.mid(lista_.coluna.lastIndexOf(QLatin1Char('.')) + 1);
    if (nome.startsWith(QLatin1Char('"')))
        nome = nome.mid(1, nome.size() - 2);
    else
        nome = nome.toUpper();
    const Field *f = PESQUISA.FindField(nome);
    const bool porEla = def_.posicionaPelaOrdem || (f && f->FieldName().compare(def_.campoNome, Qt::CaseInsensitive) == 0);
    if (f && porEla && f->DataType() == FieldType::String && !f->Calculated())
        lista_.campo = f->index();
    else
        lista_.coluna.clear();
}

void PesquisaBase::voltarAoInicio()
{
    if (!sqlDesde_.isEmpty() && SQL_PESQUISA.SQL() == sqlDesde_)
        SQL_PESQUISA.setSQL(lista_.sql);
    sqlDesde_.clear();
    desde_ = QVariant();
}

void PesquisaBase::lerDesde(const QVariant &inicio)
{
    PESQUISA.Close();
    if (inicio.isNull()) {
        sqlDesde_.clear();
        SQL_PESQUISA.setSQL(lista_.sql);
    } else {
        sqlDesde_ = ComCondicao(lista_.ordem, lista_.coluna + QStringLiteral(" >= :") + QLatin1String(ParametroPosicao));
        SQL_PESQUISA.setSQL(sqlDesde_);
    }
    desde_ = inicio;
    copiarParametros(lista_.parametros, SQL_PESQUISA);
    if (!inicio.isNull())
        SQL_PESQUISA.setParam(QLatin1String(ParametroPosicao), inicio);
    PESQUISA.Open();
    PESQUISA.First();
}

bool PesquisaBase::lerAnteriores()
{
    if (sqlDesde_.isEmpty() || SQL_PESQUISA.SQL() != sqlDesde_ || !PESQUISA.Active())
        return false;
    PESQUISA.CheckBrowseMode();
    const QVariant ponto = desde_;
    const int pacote = PESQUISA.PacketRecords > 0 ? PESQUISA.PacketRecords : std::max(def_.pacote, 1);
    ::Query antes(SQL_PESQUISA.connection());
    antes.setSQL(ValoresDaOrdem(lista_.ordem, lista_.coluna, true, pacote));
    copiarParametros(lista_.parametros, antes);
    antes.setParam(QLatin1String(ParametroPosicao), ponto);
    antes.Open();
    lerDesde(antes.RecordCount() < pacote ? QVariant() : antes.rows().back().front());
    // back on the row that stood first: the first of the point's value
    const QString valor = dbvalue::toString(ponto);
    for (int r = 0;; ++r) {
        if (r == PESQUISA.RecordCount() && !lerPacote())
            break;
        if (dbvalue::toString(PESQUISA.cell(r, lista_.campo)) == valor) {
            PESQUISA.setRecNo(r + 1);
            break;
        }
    }
    return true;
}

void PesquisaBase::posicionarSemOrdem(const QString &texto)
{
    const Field *nome = PESQUISA.FindField(def_.campoNome);
    if (!nome)
        return;
    for (int r = 0;; ++r) {
        if (r == PESQUISA.RecordCount() && !lerPacote())
            return;
        if (dbvalue::toString(PESQUISA.cell(r, nome->index())).startsWith(texto, Qt::CaseInsensitive)) {
            PESQUISA.setRecNo(r + 1);
            return;
        }
    }
}

void PesquisaBase::Posicionar()
{
    if (!PESQUISA.Active())
        return;
    const QString t = textoPesquisa();
    if (t.isEmpty())
        return;
    PESQUISA.CheckBrowseMode();
    lerLista();
    if (lista_.coluna.isEmpty()) {
        posicionarSemOrdem(t);
        return;
    }
    // a text longer than the column begins no value of it
    const Field &campo = PESQUISA.Fields(lista_.campo);
    if (campo.Size() > 0 && t.size() > campo.Size())
        return;
    // the first row at or after the text, in the list's order
    ::Query primeira(SQL_PESQUISA.connection());
    primeira.setSQL(ValoresDaOrdem(lista_.ordem, lista_.coluna, false, 1));
    copiarParametros(lista_.parametros, primeira);
    primeira.setParam(QLatin1String(ParametroPosicao), t);
    primeira.Open();
    if (primeira.IsEmpty())
        return;
    const QVariant valor = primeira.rows().front().front();
    const QString texto = dbvalue::toString(valor);
    if (!texto.startsWith(t, Qt::CaseInsensitive))
        return;
    // among the rows read, the first of that value is the first of the list
    for (int r = 0; r < PESQUISA.RecordCount(); ++r)
        if (dbvalue::toString(PESQUISA.cell(r, lista_.campo)) == texto) {
            PESQUISA.setRecNo(r + 1);
            return;
        }
    lerDesde(valor);
}

bool PesquisaBase::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == dbgPesquisa && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Home && (k->modifiers() & Qt::ControlModifier)) {
            if (!sqlDesde_.isEmpty() && SQL_PESQUISA.SQL() == sqlDesde_)
                lerDesde(QVariant());
        } else if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_PageUp) && dbgPesquisa->currentIndex().row() <= 0) {
            lerAnteriores();
        }
    } else if (objeto == dbgPesquisa->viewport() && evento->type() == QEvent::Wheel) {
        QScrollBar *b = dbgPesquisa->verticalScrollBar();
        if (static_cast<QWheelEvent *>(evento)->angleDelta().y() > 0 && b->value() == b->minimum())
            lerAnteriores();
    }
    return Form::eventFilter(objeto, evento);
}

void PesquisaBase::FormShow()
{
    if (def_.maximizada)
        AbrirMaximizado(this);
    else
        AbrirNoTamanho(this, size());
    if (def_.limpaRetornoAoAbrir)
        RetornoPesquisa.clear();
    coletado_.clear();
    if (lblPesquisa)
        lblPesquisa->clear();
    escolheu_ = false;
    Pesquisar(def_.prefixo ? QString() : QStringLiteral("%"));
    if (txtPesquisa)
        txtPesquisa->setFocus();
    else
        dbgPesquisa->setFocus();
}

void PesquisaBase::Escolher()
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty()) {
        if (!def_.avisoListaVazia.isEmpty()) {
            Dialogs::Information(def_.avisoListaVazia);
            return;
        }
        RetornoPesquisa.clear();
        Close();
        return;
    }
    RetornoPesquisa = PESQUISA.FieldByName(def_.campoChave).AsString();
    escolheu_ = def_.enviaReturn;
    setModalResult(mrOk);
}

void PesquisaBase::FormClose(CloseAction &action)
{
    Form::FormClose(action);
    if (escolheu_ && retorno_) {
        // the caller's control gets the Return once it has the focus again
        escolheu_ = false;
        QCoreApplication::postEvent(retorno_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(retorno_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
}

bool PesquisaBase::teclaColetor(QKeyEvent *e)
{
    const auto mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_V) {
        setTextoPesquisa(QApplication::clipboard()->text().toUpper());
        Posicionar();
        return true;
    }
    if (mods == Qt::ControlModifier && e->key() == Qt::Key_C) {
        QApplication::clipboard()->setText(coletado_);
        return true;
    }
    if (e->key() == Qt::Key_Backspace) {
        coletado_.chop(1);
        lblPesquisa->setText(coletado_);
        Posicionar();
        return true;
    }
    const QString t = e->text();
    if (mods == Qt::NoModifier && t.size() == 1 && t.at(0).isPrint()) {
        coletado_ = ajustarFiltro(coletado_ + t.toUpper());
        lblPesquisa->setText(coletado_);
        Posicionar();
        return true;
    }
    return false;
}

void PesquisaBase::CadastrarPorAltC()
{
    if (!cmdCadastro)
        return;
    cmdCadastro->setText(QStringLiteral("&Cadastrar"));
    cmdCadastro->setToolTip(QStringLiteral("[Alt+C]"));
    if (auto *f2 = findChild<QLabel *>(QStringLiteral("lblF2")))
        f2->setText(QStringLiteral("[Alt+C]"));
}

bool PesquisaBase::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (def_.reabreListaInteira && txtPesquisa && e->key() == Qt::Key_F5) {
        Pesquisar(QString());
        Posicionar();
        if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
            l->setText(l->text().replace(QStringLiteral(" Registro(s) "), QStringLiteral(" REGISTRO(S) ")));
        return true;
    }
    if (def_.reabreListaInteira && txtPesquisa && enter && focusWidget() == txtPesquisa) {
        Pesquisar(QString());
        if (!PESQUISA.IsEmpty())
            dbgPesquisa->setFocus();
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
        RetornoPesquisa = def_.respostaEsc;
        Close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Escolher();
        return true;
    case Qt::Key_F5:
        Pesquisar(def_.prefixo ? textoPesquisa() : EscaparLike(textoPesquisa()));
        return true;
    case Qt::Key_F2: // "Cadastrar"
        if (!cmdCadastro || !cmdCadastro->isVisible() || !cmdCadastro->isEnabled())
            break;
        cmdCadastro->click();
        return true;
    default:
        break;
    }
    if (def_.estilo == EstiloFiltro::Coletor)
        return teclaColetor(e);
    return Form::FormKeyDown(e);
}
