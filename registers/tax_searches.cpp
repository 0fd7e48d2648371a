/*
 * Builds the tax searches, most of them as nothing more than a definition given to PesquisaBase.
 * Three searches need classes of their own because their filter depends on a direction, a chosen
 * digit or a search mode. Parameters are supplied as functions, so globals such as EmpresaAtual
 * and DigitoCFOP are read when the function is called and not when the form is built.
 * CriarPesquisaFiscal turns a class name into a form, and PesquisasFiscais lists the names it
 * knows.
 */
#include "tax_searches.h"

#include "core/forms/search_sql.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_controls.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kSemRegistro = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");

// a search by the description, listing the code and the description;
// Enter on an empty list answers that nothing was picked
DefinicaoPesquisa porDescricao(const char *classe, const char *titulo, const QString &sql, const char *chave,
                               const char *tituloCodigo, const char *tituloNome)
{
    // The SQL handed in must select both the chave column and DESCRICAO, since both become grid
    // columns. Titles are decoded as UTF-8 because they hold accented letters; class and column
    // names are plain ASCII.
    DefinicaoPesquisa d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = QString::fromUtf8(titulo);
    d.sql = sql;
    d.campoChave = QString::fromLatin1(chave);
    d.campoNome = QStringLiteral("DESCRICAO");
    d.avisoListaVazia = kSemRegistro;
    d.colunas = {{d.campoChave, QString::fromUtf8(tituloCodigo), 60},
                 {d.campoNome, QString::fromUtf8(tituloNome), 420}};
    return d;
}

// a code table listed whole by its code: every row, the name filtering by
// prefix (a name left empty counts as a blank name)
DefinicaoPesquisa tabelaDeCodigos(const char *classe, const char *titulo, const char *tabela, bool avisa,
                                  bool verdes, bool limpa = false)
{
    // A table name cannot be a bound parameter, so it is put into the text with arg; the callers
    // pass literals. Without the coalesce a null DESCRICAO would make the condition null and drop
    // the row even when the prefix is empty.
    DefinicaoPesquisa d =
        porDescricao(classe, titulo,
                     QStringLiteral("select CODIGO, DESCRICAO from %1 where coalesce(DESCRICAO, '') "
                                    "STARTING WITH :DESCRICAO order by CODIGO")
                         .arg(QString::fromLatin1(tabela)),
                     "CODIGO", "Código", "Descrição");
    // porDescricao has already set the empty-list message, so a table that should stay silent has
    // to clear it.
    if (!avisa)
        d.avisoListaVazia.clear();
    d.pintaLinhasPares = verdes;
    d.limpaRetornoAoAbrir = limpa;
    return d;
}

// Assigned to parametros as a function and not as its result, so a change of working company shows
// in the next set of parameters.
QVariantMap daEmpresa() { return {{QStringLiteral("EMPRESA"), EmpresaAtual}}; }

} // namespace

// The two flags are the empty-list message and the painted even rows; this table has neither,
// while PIS, COFINS and IPI have both.
DefinicaoPesquisa PesquisaST() { return tabelaDeCodigos("TPESQUISA_ST", "SITUACAO TRIBUTARIA", "CSTICMS", false, false); }
DefinicaoPesquisa PesquisaPIS() { return tabelaDeCodigos("TPESQUISA_PIS", "TABELA CST PIS", "CSTPIS", true, true); }
DefinicaoPesquisa PesquisaCOFINS()
{
    // The last flag sets limpaRetornoAoAbrir, which the other code tables leave at false.
    return tabelaDeCodigos("TPESQUISA_COFINS", "TABELA CST COFINS", "CSTCOFINS", true, true, true);
}
DefinicaoPesquisa PesquisaIPI() { return tabelaDeCodigos("TPESQUISA_IPI", "TABELA CST IPI", "CSTIPI", true, true); }

DefinicaoPesquisa PesquisaCFOP()
{
    // Also the starting point of TPESQUISA_CFOP_TRANSACAO, so a change here reaches that search
    // unless its own definition overrides it.
    DefinicaoPesquisa d = porDescricao("TPESQUISA_CFOP", "PESQUISA CFOP",
                                       QStringLiteral("select CFOP, DESCRICAO from CFOP where DESCRICAO "
                                                      "STARTING WITH :DESCRICAO order by DESCRICAO"),
                                       "CFOP", "CFOP", "Descrição");
    // Leaving with Esc answers "0" here, so a caller has to tell that from a real CFOP.
    d.respostaEsc = QStringLiteral("0");
    d.pintaLinhasPares = false;
    d.avisoListaVazia.clear();
    return d;
}

DefinicaoPesquisa PesquisaSituacao()
{
    // Unlike the CST tables this one is ordered by description; the coalesce keeps rows without a
    // description in the unfiltered list.
    DefinicaoPesquisa d = porDescricao("TPESQUISA_SITUACAO", "SITUAÇÃO DOCUMENTOS FISCAIS",
                                       "select SITUACAO, DESCRICAO from SITUACAO_DOCUMENTO "
                                       "where coalesce(DESCRICAO, '') STARTING WITH :DESCRICAO order by DESCRICAO",
                                       "SITUACAO", "Código", "Situação");
    d.avisoListaVazia.clear();
    return d;
}

DefinicaoPesquisa PesquisaImposto()
{
    DefinicaoPesquisa d = porDescricao("TPESQUISA_IMPOSTO", "PESQUISA IMPOSTOS",
                                       "select CODIGO, DESCRICAO from IMPOSTO_CADASTRO where EMPRESA = :EMPRESA "
                                       "and DESCRICAO STARTING WITH :DESCRICAO order by DESCRICAO",
                                       "CODIGO", "Código", "Descrição");
    // Fills :EMPRESA in the SQL above. The empty-list message from porDescricao is kept.
    d.parametros = daEmpresa;
    return d;
}

DefinicaoPesquisa PesquisaAliquota()
{
    DefinicaoPesquisa d = porDescricao("TPESQUISA_ALIQUOTA", "ALIQUOTA",
                                       "select ALIQUOTA, DESCRICAO, ICMS, ST, ISENTO, BASE_CALCULO, SUBSTITUICAO "
                                       "from ALIQUOTA where DESCRICAO STARTING WITH :DESCRICAO order by DESCRICAO",
                                       "ALIQUOTA", "Codigo", "Aliquota");
    d.pintaLinhasPares = false;
    d.avisoListaVazia.clear();
    // The query brings more columns than the grid lists; only ICMS is added, after the code and
    // the description.
    d.colunas.push_back({QStringLiteral("ICMS"), QStringLiteral("%"), 70});
    return d;
}

DefinicaoPesquisa PesquisaGrupoTributacao()
{
    return porDescricao("TPESQUISA_GRUPO_TRIBUTACAO", "PESQUISA GRUPO TRIBUTAÇÃO",
                        "select GRUPO, DESCRICAO from GRUPO_TRIBUTACAO where DESCRICAO STARTING WITH :DESCRICAO "
                        "order by DESCRICAO",
                        "GRUPO", "Grupo", "Descrição");
}

DefinicaoPesquisa PesquisaTransacao()
{
    // Only active transactions of the working company are listed. The operation is derived from
    // TIPO_OPERACAO, where each pair holds an entry and an exit digit: '2' and '6' both give
    // INTERESTADUAL, and a value outside 1, 2, 3, 5, 6 and 7 gives an empty text.
    DefinicaoPesquisa d = porDescricao(
        "TPESQUISA_TRANSACAO", "PESQUISA TRANSAÇÃO",
        "select TRANSACAO, DESCRICAO, case when TIPO_OPERACAO in ('1', '5') then 'ESTADUAL' "
        "when TIPO_OPERACAO in ('2', '6') then 'INTERESTADUAL' "
        "when TIPO_OPERACAO in ('3', '7') then 'EXTERIOR' else '' end as OPERACAO "
        "from TRANSACAO where EMPRESA = :EMPRESA and ATIVA = 'S' "
        "and DESCRICAO STARTING WITH :DESCRICAO order by DESCRICAO",
        "TRANSACAO", "Codigo", "Descrição");
    d.parametros = daEmpresa;
    d.colunas.push_back({QStringLiteral("OPERACAO"), QStringLiteral("Operação"), 110});
    return d;
}

// ---- transactions of one direction

DefinicaoPesquisa PesquisaTransacaoSentido::definicao(const QString &tipo)
{
    // "E" selects the entry class name; whatever else is passed gets the exit one.
    DefinicaoPesquisa d = porDescricao(tipo == QLatin1String("E") ? "TPESQUISA_TRANSACAO_ENTRADA" : "TPESQUISA_TRANSACAO_SAIDA",
                                       "PESQUISA TRANSAÇÃO",
                                       "select TRANSACAO, DESCRICAO from TRANSACAO where EMPRESA = :EMPRESA "
                                       "and TIPO = :TIPO and TIPO_OPERACAO = :DIGITO "
                                       "and DESCRICAO STARTING WITH :DESCRICAO order by DESCRICAO",
                                       "TRANSACAO", "Código", "Descrição");
    // The direction is copied into the function because the argument is a reference that may not
    // outlive this call. The digit is read from the global at each call and cut to its first
    // character, so a DigitoCFOP of "5102" binds "5".
    d.parametros = [tipo] {
        return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual},
                           {QStringLiteral("TIPO"), tipo},
                           {QStringLiteral("DIGITO"), DigitoCFOP.left(1)}};
    };
    return d;
}

PesquisaTransacaoSentido::PesquisaTransacaoSentido(const QString &tipo, QWidget *parent)
    : PesquisaBase(definicao(tipo), nullptr, parent), tipo_(tipo)
{
}

void PesquisaTransacaoSentido::FormShow()
{
    // Published before the base class shows the form. TPESQUISA_CFOP_TRANSACAO reads this same
    // global to decide which digits it accepts.
    TipoTransacao = tipo_;
    PesquisaBase::FormShow();
}

// ---- CFOP by operation kind

DefinicaoPesquisa TPESQUISA_CFOP_TRANSACAO::definicao(std::shared_ptr<QString> digito)
{
    // Starts from the plain CFOP search and replaces its SQL, which needs :DE and :ATE as well as
    // the description.
    DefinicaoPesquisa d = PesquisaCFOP();
    d.classe = QStringLiteral("TPESQUISA_CFOP_TRANSACAO");
    // the codes of one first digit are those from d000 to d999
    d.sql = QStringLiteral("select CFOP, DESCRICAO from CFOP where CFOP between :DE and :ATE "
                           "and DESCRICAO STARTING WITH :DESCRICAO order by DESCRICAO");
    // The function shares the string with the form, so a digit chosen later changes the next query
    // without a new definition. "5" binds 5000 to 5999; an empty digit binds 0 to 9999, which
    // takes in every four-digit code.
    d.parametros = [digito] {
        const int n = digito->toInt();
        return QVariantMap{{QStringLiteral("DE"), digito->isEmpty() ? 0 : n * 1000},
                           {QStringLiteral("ATE"), digito->isEmpty() ? 9999 : n * 1000 + 999}};
    };
    // Drops the "0" that PesquisaCFOP answers on Esc.
    d.respostaEsc.clear();
    d.limpaRetornoAoAbrir = true;
    return d;
}

// The shared string is created here and passed on because the base class needs the definition
// before the member digito_ exists.
TPESQUISA_CFOP_TRANSACAO::TPESQUISA_CFOP_TRANSACAO(QWidget *parent)
    : TPESQUISA_CFOP_TRANSACAO(std::make_shared<QString>(), parent)
{
}

// Bases are initialised before members, so definicao gets its copy of the pointer before std::move
// empties the argument. Both then refer to the same string.
TPESQUISA_CFOP_TRANSACAO::TPESQUISA_CFOP_TRANSACAO(std::shared_ptr<QString> digito, QWidget *parent)
    : PesquisaBase(definicao(digito), nullptr, parent), digito_(std::move(digito))
{
    if (txtPesquisa)
        txtPesquisa->setToolTip(QStringLiteral("[F5]"));
    auto *grupo = new QGroupBox(QStringLiteral("Operação"), this);
    grupo->setObjectName(QStringLiteral("gbOperacao"));
    auto *linhas = new QHBoxLayout(grupo);
    // Object name, label and first CFOP digit of each button. The digit is kept as a property on
    // the button, which the click handler and escolher both read.
    const struct {
        const char *nome, *texto, *digito;
    } opcoes[] = {{"rbEntradaEstadual", "Entrada Estadual", "1"}, {"rbSaidaEstadual", "Saída Estadual", "5"},
                  {"rbEntradaInterestadual", "Entrada Insterestadual", "2"},
                  {"rbSaidaInterestadual", "Saida Interestadual", "6"}, {"rbImportacao", "Importação", "3"},
                  {"rbExportacao", "Exportação", "7"}};
    for (const auto &o : opcoes) {
        auto *b = new QRadioButton(QString::fromUtf8(o.texto), grupo);
        b->setObjectName(QString::fromLatin1(o.nome));
        b->setProperty("digito", QString::fromLatin1(o.digito));
        // The buttons take no focus, so a click leaves the keyboard where it was.
        b->setFocusPolicy(Qt::NoFocus);
        linhas->addWidget(b);
        opcoes_ << b;
        connect(b, &QRadioButton::clicked, this, [this, b] { escolher(b->property("digito").toString()); });
    }
    // Position 0 puts the operations above what the base class laid out.
    if (auto *l = qobject_cast<QBoxLayout *>(layout()))
        l->insertWidget(0, grupo);
}

// Stores the digit, makes the buttons match it and searches again with the text already typed. An
// empty digit leaves every button unchecked and lifts the range. FormShow passes the stored string
// itself, so the first assignment may be of the string to itself, which changes nothing.
void TPESQUISA_CFOP_TRANSACAO::escolher(const QString &digito)
{
    *digito_ = digito;
    for (QRadioButton *b : opcoes_) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // around the change. setChecked does not emit clicked, so escolher is not called again
        // from here.
        b->setAutoExclusive(false);
        b->setChecked(!digito.isEmpty() && b->property("digito").toString() == digito);
        b->setAutoExclusive(true);
    }
    Pesquisar(textoPesquisa());
}

void TPESQUISA_CFOP_TRANSACAO::FormShow()
{
    // contains() is true for an empty string and for a run such as "12", so the length test is
    // what limits this to one digit. Direction "E" with "2" opens on 2000 to 2999; "S" with "2"
    // fits neither test and opens on all codes.
    const bool entrada = TipoTransacao == QLatin1String("E") && QStringLiteral("123").contains(DigitoCFOP) &&
                         DigitoCFOP.size() == 1;
    const bool saida = TipoTransacao == QLatin1String("S") && QStringLiteral("567").contains(DigitoCFOP) &&
                       DigitoCFOP.size() == 1;
    *digito_ = entrada || saida ? DigitoCFOP : QString();
    // The digit is stored before the base class shows the form, so a query made there already has
    // the right range. escolher then marks the matching button and runs the search.
    PesquisaBase::FormShow();
    escolher(*digito_);
}

// ---- federal revenue tables

DefinicaoPesquisa TPESQUISA_TABELA_RFB::definicao(std::shared_ptr<QString> modo)
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_TABELA_RFB");
    d.titulo = QStringLiteral("Pesquisa");
    // one of the three filters is bound, the others are null (never true)
    d.sql = QStringLiteral("select TABELA, GRUPO, DESCRICAO, VERSAO, TEXTO, DT_INI, DT_FIM, NCM, EX_IPI, UN, ALIQ_PIS, "
                           "ALIQ_COFINS, ALIQ_PIS_R, ALIQ_COF_R, NCM_EXCECAO from TABELA_RFB "
                           "where (TABELA = :TABELA or TEXTO like :TEXTO escape '\\' or NCM like :NCM escape '\\') "
                           "and coalesce(DESCRICAO, '') STARTING WITH :DESCRICAO order by TABELA, GRUPO");
    d.campoChave = QStringLiteral("GRUPO");
    d.campoNome = QStringLiteral("DESCRICAO");
    // The mode is one string, the filter's name, a bar and the typed text. Only the first bar
    // divides it: "TEXTO|a|b" gives the filter TEXTO and the text "a|b", bound as "%a|b%". In
    // TABELA mode the text is ignored and the table comes from TabelaRFBSelecionada. A mode naming
    // none of the three binds only nulls and finds no row.
    d.parametros = [modo] {
        const QString m = *modo;
        const QString tabela = m.section(QLatin1Char('|'), 0, 0), texto = m.section(QLatin1Char('|'), 1);
        const QVariant nulo;
        const QVariant padrao = QStringLiteral("%") + EscaparLike(texto) + QStringLiteral("%");
        return QVariantMap{{QStringLiteral("TABELA"), tabela == QLatin1String("TABELA") ? QVariant(TabelaRFBSelecionada.trimmed()) : nulo},
                           {QStringLiteral("TEXTO"), tabela == QLatin1String("TEXTO") ? padrao : nulo},
                           {QStringLiteral("NCM"), tabela == QLatin1String("NCM") ? padrao : nulo}};
    };
    d.avisoListaVazia = kSemRegistro;
    d.colunas = {{QStringLiteral("TABELA"), QStringLiteral("Tabela"), 80},
                 {QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 60}};
    d.largura = 900;
    d.maximizada = true;
    return d;
}

// Creates the shared mode string first, for the same reason as the CFOP search: the definition is
// needed before modo_ exists.
TPESQUISA_TABELA_RFB::TPESQUISA_TABELA_RFB(QWidget *parent) : TPESQUISA_TABELA_RFB(std::make_shared<QString>(), parent) {}

TPESQUISA_TABELA_RFB::TPESQUISA_TABELA_RFB(std::shared_ptr<QString> modo, QWidget *parent)
    : PesquisaBase(definicao(modo), nullptr, parent), modo_(std::move(modo))
{
    // a pick by double click is a pick of the row's table and group too
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { escolherGrupo(); });
    // Runs after the base constructor, since it rearranges the grid and box created there.
    montarDetalhes();
}

void TPESQUISA_TABELA_RFB::montarDetalhes()
{
    // the current row's details beside the grid, shown, not typed
    auto *caixa = qobject_cast<QBoxLayout *>(Box->layout());
    // The position has to be taken before the grid is removed, as indexOf would give -1 afterwards
    // and the new row would land at the end. removeWidget only takes the grid out of the layout;
    // the widget lives on and is placed again on the left of the row.
    const int posicao = caixa->indexOf(dbgPesquisa);
    caixa->removeWidget(dbgPesquisa);
    auto *linha = new QHBoxLayout;
    linha->addWidget(dbgPesquisa, 1);
    auto *detalhes = new QWidget(Box);
    detalhes->setObjectName(QStringLiteral("pnlDetalhes"));
    auto *coluna = new QVBoxLayout(detalhes);
    coluna->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(detalhes, 1);
    caixa->insertLayout(posicao, linha, 1);

    // Makes a field bound to a column of the search's data source, so it follows the current row.
    // Being read-only and without focus, it stays out of the tab order and leaves focusWidget() to
    // the search text and the grid.
    auto valor = [&](QWidget *pai, const char *nome, const char *campo) {
        auto *e = new DBEdit(QString::fromLatin1(nome), DataSource_, QString::fromLatin1(campo), pai);
        e->setControlReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto grupo = [&](const char *nome, const QString &titulo) {
        auto *g = new QGroupBox(titulo, detalhes);
        g->setObjectName(QString::fromLatin1(nome));
        coluna->addWidget(g);
        return g;
    };
    // Puts the label at column c and the field at c + 1, so the calls with 0 and 2 fill columns 0
    // to 3 of one row.
    auto rotulado = [&](QGridLayout *grade, int l, int c, const QString &rotulo, QWidget *w) {
        grade->addWidget(new QLabel(rotulo, w->parentWidget()), l, c);
        grade->addWidget(w, l, c + 1);
    };

    QGroupBox *validade = grupo("gbValidade", QStringLiteral("Validade"));
    auto *gv = new QGridLayout(validade);
    rotulado(gv, 0, 0, QStringLiteral("Data Inicial"), valor(validade, "dbDataInicial", "DT_INI"));
    rotulado(gv, 0, 2, QStringLiteral("Data Final"), valor(validade, "dbDataFinal", "DT_FIM"));

    QGroupBox *ncm = grupo("gbNCM", QStringLiteral("NCM"));
    (new QVBoxLayout(ncm))->addWidget(valor(ncm, "dbNCM", "NCM"));

    QGroupBox *aliquota = grupo("gbAliquota", QStringLiteral("Aliquota PIS/COFINS"));
    auto *ga = new QGridLayout(aliquota);
    // Column 1 holds the percentages and column 2 the amounts in reais, with a row for each tax;
    // the corner cell stays empty.
    ga->addWidget(new QLabel(QStringLiteral("(%)Percentual"), aliquota), 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("(R$) Valor"), aliquota), 0, 2);
    ga->addWidget(new QLabel(QStringLiteral("PIS"), aliquota), 1, 0);
    ga->addWidget(valor(aliquota, "dbAliqPIS", "ALIQ_PIS"), 1, 1);
    ga->addWidget(valor(aliquota, "dbValorPIS", "ALIQ_PIS_R"), 1, 2);
    ga->addWidget(new QLabel(QStringLiteral("COFINS"), aliquota), 2, 0);
    ga->addWidget(valor(aliquota, "dbAliqCOFINS", "ALIQ_COFINS"), 2, 1);
    ga->addWidget(valor(aliquota, "dbValorCOFINS", "ALIQ_COF_R"), 2, 2);

    QGroupBox *excecao = grupo("gbNCMExcecao", QStringLiteral("NCM Exceção"));
    (new QVBoxLayout(excecao))->addWidget(valor(excecao, "dbNCMExcecao", "NCM_EXCECAO"));
    QGroupBox *exIpi = grupo("gbEXIPI", QStringLiteral("EX IPI"));
    (new QVBoxLayout(exIpi))->addWidget(valor(exIpi, "dbEXIPI", "EX_IPI"));

    auto *texto = new DBMemo(detalhes);
    texto->setObjectName(QStringLiteral("dbTexto"));
    texto->setDataSource(DataSource_);
    texto->setDataField(QStringLiteral("TEXTO"));
    texto->setControlReadOnly(true);
    texto->setFocusPolicy(Qt::NoFocus);
    // The stretch lets the memo take the height the groups above do not use.
    coluna->addWidget(texto, 1);

    auto *teclas = new QLabel(QStringLiteral("F2 - Pesquisa Texto  [F3] - Pesquisa NCM"), Box);
    teclas->setObjectName(QStringLiteral("pnlTeclas"));
    teclas->setFrameShape(QFrame::StyledPanel);
    caixa->addWidget(teclas);
    // Or-ed in, so other window state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The typed text goes into the mode, not into the description prefix, which is searched empty. F3
// with "2202" stores "NCM|2202" and lists rows whose NCM contains 2202. The mode must be stored
// before Pesquisar, because the parameters are built from it.
void TPESQUISA_TABELA_RFB::listar(const QString &modo, const QString &texto)
{
    *modo_ = modo + QLatin1Char('|') + texto;
    Pesquisar(QString());
}

// Every opening starts in table mode, whatever F2 or F3 left behind, and the mode is set before
// the base class can query.
void TPESQUISA_TABELA_RFB::FormShow()
{
    *modo_ = QStringLiteral("TABELA|");
    PesquisaBase::FormShow();
}

// Publishes the row's table and group for the caller. With no row to pick, both globals keep their
// earlier values.
void TPESQUISA_TABELA_RFB::escolherGrupo()
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty())
        return;
    TabelaRFBSelecionada = dbvalue::toString(PESQUISA.value(QStringLiteral("TABELA"))).trimmed();
    GrupoRFBSelecionado = int(dbvalue::toInt(PESQUISA.value(QStringLiteral("GRUPO"))));
}

bool TPESQUISA_TABELA_RFB::FormKeyDown(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        listar(QStringLiteral("TEXTO"), textoPesquisa());
        return true;
    case Qt::Key_F3:
        listar(QStringLiteral("NCM"), textoPesquisa());
        return true;
    case Qt::Key_Escape:
        // Group 0 tells the caller nothing was chosen; TabelaRFBSelecionada is left as it was, and
        // the base class then handles the key.
        GrupoRFBSelecionado = 0;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In the search text Enter only repeats the listing in its current mode and moves to the
        // grid if there are rows. Elsewhere it is a pick, and the globals are filled before the
        // base class receives the key.
        if (focusWidget() == txtPesquisa) {
            // the current listing again, then the grid
            Pesquisar(QString());
            if (!PESQUISA.IsEmpty())
                dbgPesquisa->setFocus();
            return true;
        }
        escolherGrupo();
        break;
    default:
        break;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- the catalogue

std::unique_ptr<Form> CriarPesquisaFiscal(const QString &classe)
{
    using Fabrica = DefinicaoPesquisa (*)();
    // Searches that need nothing beyond a definition. The function is called at each creation, so
    // every form gets a definition of its own.
    static const std::pair<const char *, Fabrica> simples[] = {
        {"TPESQUISA_ST", PesquisaST},
        {"TPESQUISA_CFOP", PesquisaCFOP},
        {"TPESQUISA_SITUACAO", PesquisaSituacao},
        {"TPESQUISA_PIS", PesquisaPIS},
        {"TPESQUISA_COFINS", PesquisaCOFINS},
        {"TPESQUISA_IPI", PesquisaIPI},
        {"TPESQUISA_IMPOSTO", PesquisaImposto},
        {"TPESQUISA_ALIQUOTA", PesquisaAliquota},
        {"TPESQUISA_GRUPO_TRIBUTACAO", PesquisaGrupoTributacao},
        {"TPESQUISA_TRANSACAO", PesquisaTransacao},
    };
    for (const auto &[nome, fabrica] : simples)
        if (classe == QLatin1String(nome))
            return std::make_unique<PesquisaBase>(fabrica());
    if (classe == QLatin1String("TPESQUISA_TRANSACAO_SAIDA"))
        return std::make_unique<PesquisaTransacaoSentido>(QStringLiteral("S"));
    if (classe == QLatin1String("TPESQUISA_TRANSACAO_ENTRADA"))
        return std::make_unique<PesquisaTransacaoSentido>(QStringLiteral("E"));
    if (classe == QLatin1String("TPESQUISA_CFOP_TRANSACAO"))
        return std::make_unique<TPESQUISA_CFOP_TRANSACAO>();
    if (classe == QLatin1String("TPESQUISA_TABELA_RFB"))
        return std::make_unique<TPESQUISA_TABELA_RFB>();
    // An unknown name gives an empty pointer.
    return nullptr;
}

// Must name the same fourteen classes CriarPesquisaFiscal handles: ten from its table and four
// with classes of their own. The registration makes a factory for each name here, and one it
// cannot create would yield a null form.
QStringList PesquisasFiscais()
{
    return {QStringLiteral("TPESQUISA_ST"),        QStringLiteral("TPESQUISA_CFOP"),
            QStringLiteral("TPESQUISA_SITUACAO"),  QStringLiteral("TPESQUISA_PIS"),
            QStringLiteral("TPESQUISA_COFINS"),    QStringLiteral("TPESQUISA_IPI"),
            QStringLiteral("TPESQUISA_IMPOSTO"),   QStringLiteral("TPESQUISA_ALIQUOTA"),
            QStringLiteral("TPESQUISA_GRUPO_TRIBUTACAO"), QStringLiteral("TPESQUISA_TRANSACAO"),
            QStringLiteral("TPESQUISA_TRANSACAO_SAIDA"),  QStringLiteral("TPESQUISA_TRANSACAO_ENTRADA"),
            QStringLiteral("TPESQUISA_CFOP_TRANSACAO"),   QStringLiteral("TPESQUISA_TABELA_RFB")};
}

QString DigitoCFOPEntrada(const QString &ufParceiro, const QString &ufEmpresa)
{
    const QString uf = ufParceiro.trimmed();
    // Abroad is tested before the states are compared, so "EX" gives "3" whatever the company's
    // state.
    if (uf.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("3");
    // Blanks and case are ignored: "sp " against "SP" gives "1", and "RJ" against "SP" gives "2".
    // An empty partner state also gives "2" when the company's is filled in.
    return uf.compare(ufEmpresa.trimmed(), Qt::CaseInsensitive) == 0 ? QStringLiteral("1") : QStringLiteral("2");
}
