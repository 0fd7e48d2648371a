/*
 * Runs the form behind five sales charts: it takes a period and, in three of them, a code, reads
 * the orders and shows a drawn page in the preview. The table in definicao decides which charts
 * have a code field, and the constructor, the key handling and the printing all consult it.
 * Imprimir follows the whole path: it parses the dates, has Ler sum the rows and grafico::Barras
 * make the bars, keeps the page in pagina_ and hands the result of documento to the preview.
 * Exceptions on that path end in its own catch block.
 */
#include "sales_charts.h"

#include "reports/sales/sales_report_base.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/forms/search_form.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/edit_mask.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using grafico::Tipo;

namespace {

// What sets apart a chart with a code field: the object names of the edit and of the name panel,
// the label, the register the code is looked up in, the search form that F1 opens, and whether a
// failed lookup is told in a warning dialog or through ExibirAviso.
struct Definicao {
    const char *edit, *painel, *rotulo;
    relvendas::Cadastro cadastro;
    const char *pesquisa;
    bool avisoEmCaixa;
};

// An empty result means that the chart has no code field. The constructor creates codigo and
// painel only when there is a value here, so code that dereferences the result must run only for
// those three charts.
std::optional<Definicao> definicao(Tipo t)
{
    switch (t) {
    case Tipo::Vendedor:
        return Definicao{"txtVendedor", "pnl_Vendedor", "Vendedor", relvendas::Cadastro::Vendedor, "TPESQUISA_VENDEDOR", false};
    case Tipo::Produto:
        return Definicao{"txtProduto", "pnl_produto", "Produto", relvendas::Cadastro::Produto, "TPESQUISA_PRODUTO", true};
    case Tipo::Marca:
        return Definicao{"txtMarca", "pnl_Marca", "Marca", relvendas::Cadastro::Marca, "TPESQUISA_MARCA", false};
    default:
        return std::nullopt;
    }
}

// Throws instead of returning an invalid date, so Imprimir stops before it reads any orders. The
// text must have two-digit day and month and name a real day: 31/02/2024 has the right shape and
// is still refused.
QDate dataDoEdit(const QLineEdit *e)
{
    const QDate d = QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw TextReportError(QStringLiteral("\"%1\" não é uma data válida.").arg(e->text()));
    return d;
}

// Gives the first column of the first row. The result is empty both when no row exists and when
// the name itself is blank, so it cannot tell whether a code exists. The text in coluna never
// enters the SQL: when it is not empty, it merely switches to the query for the salesperson's
// city.
QString nomeDe(Connection &c, relvendas::Cadastro cadastro, qlonglong codigo, const QString &coluna = QString())
{
    FonteBancoDados fonte(&c);
    ConsultaRelatorio q = relvendas::ConsultaNome(cadastro, codigo, EmpresaAtual);
    if (!coluna.isEmpty()) // the salesperson's city beside the name
        q = {QStringLiteral("SELECT CI.DESCRICAO AS NOME FROM VENDEDOR V LEFT JOIN CIDADE CI ON CI.CIDADE = V.CIDADE "
                            "WHERE V.VENDEDOR = :CODIGO"),
             {{QStringLiteral("CODIGO"), codigo}}};
    const ReportTable t = fonte.abrir(q);
    return t.linhas.empty() ? QString() : dbvalue::toString(t.linhas.front().front()).trimmed();
}

} // namespace

// The same text is the form's object name and its key in the form catalogue, so a change here
// affects both. The team chart leaves the switch and takes the last return.
QString FormGrafico::Classe(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Vendas:
        return QStringLiteral("TfrmGrafico_Vendas");
    case Tipo::Vendedor:
        return QStringLiteral("TfrmGrafico_Vendedor");
    case Tipo::Produto:
        return QStringLiteral("TfrmGrafico_Produto");
    case Tipo::Marca:
        return QStringLiteral("TfrmGrafico_Marca");
    case Tipo::Equipe:
        break;
    }
    return QStringLiteral("TfrmGrafico_Equipe");
}

FormGrafico::FormGrafico(Tipo tipo, Connection *conexao, QWidget *parent)
    : Form(parent), tipo_(tipo), conexao_(conexao)
{
    setObjectName(Classe(tipo));
    setCaption(tipo == Tipo::Equipe ? QStringLiteral("Grafico de Equipe de Vendas") : QStringLiteral("Gráfico"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    raiz->addWidget(box);
    auto *grade = new QGridLayout(box);
    const EditMask mascara(tipo == Tipo::Equipe ? QStringLiteral("!99/99/9999;1;_") : QStringLiteral("!00/00/0000;1;_"));
    auto dataEdit = [&](const char *nome, const char *rotulo, int linha) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(mascara.qtInputMask());
        e->setFixedWidth(90);
        grade->addWidget(new QLabel(QString::fromLatin1(rotulo), box), linha, 0);
        grade->addWidget(e, linha, 1);
        return e;
    };
    const bool equipe = tipo == Tipo::Equipe;
    txtDataInicial = dataEdit(equipe ? "txtInicio" : "txtDataInicial", equipe ? "INICIO" : "Data Inicial", 0);
    txtDataFinal = dataEdit(equipe ? "txtFinal" : "txtDataFinal", equipe ? "FINAL" : "Data Final", 1);
    // Charts without a definition get neither the code edit nor the panel, which is why
    // FormKeyDown tests codigo before comparing it with the focus.
    if (const auto d = definicao(tipo)) {
        codigo = new QLineEdit(box);
        codigo->setObjectName(QString::fromLatin1(d->edit));
        codigo->setFixedWidth(90);
        painel = new QLabel(box);
        painel->setObjectName(QString::fromLatin1(d->painel));
        painel->setFrameShape(QFrame::Box);
        painel->setMinimumWidth(260);
        grade->addWidget(new QLabel(QString::fromUtf8(d->rotulo), box), 2, 0);
        grade->addWidget(codigo, 2, 1);
        grade->addWidget(painel, 2, 2);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // In a Qt dialog an auto-default button is pressed by Enter. Turning this off on both buttons
    // leaves that key to FormKeyDown.
    cmdOK->setAutoDefault(false);
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdSair->setAutoDefault(false);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    raiz->addWidget(SB);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

bool FormGrafico::FormKeyDown(QKeyEvent *e)
{
    // Qt reports the main Enter key and the one on the keypad as different keys; both count here.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (codigo && focusWidget() == codigo) {
        if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
            // Cleared before the search opens, so a code left by an earlier search is not taken
            // for the answer of this one. The answer is read as soon as AbrirFormulario returns,
            // and an empty one leaves the typed code as it was.
            RetornoPesquisa.clear();
            AbrirFormulario(QString::fromLatin1(definicao(tipo_)->pesquisa));
            const QString c = RespostaPesquisa();
            if (!c.isEmpty())
                codigo->setText(c);
            return true;
        }
        if (enter) {
            consultarCodigo();
            if (focusWidget() == codigo)
                return true;
        }
    }
    // Enter in the end date runs the chart (the team chart has its button only)
    if (enter && focusWidget() == txtDataFinal && tipo_ != Tipo::Equipe) {
        Imprimir();
        return true;
    }
    return Form::FormKeyDown(e);
}

// Shows the name that belongs to the typed code. Only a code that was found returns early; a
// missing code, an unknown one and an exception all go on to the lines after the catch, which
// empty the panel, give the notice and put the focus back in the field.
void FormGrafico::consultarCodigo()
{
    const Definicao d = *definicao(tipo_);
    try {
        const std::optional<qlonglong> c = relvendas::CodigoDigitado(codigo->text(), QString::fromUtf8(d.rotulo));
        const QString nome = c ? nomeDe(ConexaoDoFormulario(conexao_), d.cadastro, *c) : QString();
        bool achou = false;
        if (c) {
            FonteBancoDados fonte(&ConexaoDoFormulario(conexao_));
            // Existence is judged by whether a row came back and not by the name, so a record with
            // a blank name counts as found and shows an empty panel.
            achou = !fonte.abrir(relvendas::ConsultaNome(d.cadastro, *c, EmpresaAtual)).linhas.empty();
        }
        if (achou) {
            painel->setText(nome);
            return;
        }
    } catch (...) {
        if (ObjTrataErro)
            ObjTrataErro->TratarExcecao(this, std::current_exception());
    }
    painel->clear();
    if (d.avisoEmCaixa)
        Dialogs::Warning(QStringLiteral("Registro não localizado !!!"));
    else
        ExibirAviso(QStringLiteral("Registro não localizado !!!"));
    codigo->setFocus();
}

// Works from its arguments alone and reads no state of the form. The team chart lets the database
// add up the order totals per salesperson; the other charts fetch the order items and sum them
// here by month. Both dates are included in the period.
std::vector<grafico::LinhaGrafico> FormGrafico::Ler(Connection &c, Tipo tipo, int empresa, const QDate &inicio,
                                                    const QDate &fim, std::optional<qlonglong> codigo)
{
    std::vector<grafico::LinhaGrafico> r;
    Query q(&c);
    if (tipo == Tipo::Equipe) {
        // Ordering by column 3 and then 1 puts the smallest total first and settles equal totals
        // by the salesperson's code. The bars keep this order.
        q.setSQL(QStringLiteral("SELECT P.VENDEDOR, V.NOME, SUM(P.TOTAL) AS TOTAL FROM PEDIDO P "
                                "LEFT JOIN VENDEDOR V ON V.VENDEDOR = P.VENDEDOR "
                                "WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = :SITUACAO AND P.EMISSAO BETWEEN :INICIO AND :FINAL "
                                "GROUP BY P.VENDEDOR, V.NOME ORDER BY 3, 1"));
        q.setParam(QStringLiteral("SITUACAO"), QStringLiteral("S"));
    } else {
        // the items of the months, summed here exactly: (VALOR - DESCONTO) x QTD
        QString sql = QStringLiteral("SELECT EXTRACT(YEAR FROM P.EMISSAO) AS ANO, EXTRACT(MONTH FROM P.EMISSAO) AS MES, "
                                     "I.VALOR, I.DESCONTO, I.QTD FROM PEDIDO P "
                                     "JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO ");
        // The brand is a column of PRODUTO and not of the order item, so this chart alone needs
        // the extra join.
        if (tipo == Tipo::Marca)
            sql += QStringLiteral("JOIN PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO ");
        sql += QStringLiteral("WHERE P.EMPRESA = :EMPRESA AND P.SITUACAO = 'S' AND P.EMISSAO BETWEEN :INICIO AND :FINAL ");
        if (tipo == Tipo::Vendedor)
            sql += QStringLiteral("AND P.VENDEDOR = :CODIGO ");
        else if (tipo == Tipo::Produto)
            sql += QStringLiteral("AND I.PRODUTO = :CODIGO ");
        else if (tipo == Tipo::Marca)
            sql += QStringLiteral("AND PR.MARCA = :CODIGO ");
        q.setSQL(sql);
        // The sales chart's SQL has no :CODIGO, so the parameter is set only for the others. A
        // null code matches no row, because a comparison with NULL is not true in SQL.
        if (tipo != Tipo::Vendas)
            q.setParam(QStringLiteral("CODIGO"), codigo ? QVariant(*codigo) : QVariant());
    }
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FINAL"), fim);
    if (tipo == Tipo::Equipe) {
        q.Open();
        for (const Row &row : q.rows()) {
            grafico::LinhaGrafico l;
            const QString nome = dbvalue::toString(row[1]).trimmed();
            // The left join keeps orders whose salesperson has no record. Those, and salespeople
            // with a blank name, are labelled with the code.
            l.rotulo = nome.isEmpty() ? dbvalue::toString(row[0]) : nome;
            l.total = dbvalue::toDecimal(row[2]);
            r.push_back(l);
        }
        return r;
    }
    // The year in the key keeps the same month of two years apart: December 2023 is 202312 and
    // comes before January 2024 at 202401. A month without items gets no entry and so no bar.
    QMap<int, grafico::LinhaGrafico> meses; // year * 100 + month, in time order
    // The items are fetched in batches of up to 2000 rows, so a long period is not held in memory
    // at once; only the month sums remain.
    q.OpenCursor(2000);
    std::vector<Row> linhas = q.takeRows();
    for (;;) {
        for (const Row &row : linhas) {
            const int ano = int(dbvalue::toInt(row[0])), mes = int(dbvalue::toInt(row[1]));
            grafico::LinhaGrafico &l = meses[ano * 100 + mes];
            l.ano = ano;
            l.mes = mes;
            const Decimal qtd = dbvalue::toDecimal(row[4]);
            // The discount is per unit: a VALOR of 10.00 with a DESCONTO of 1.50 and a QTD of 3
            // adds 25.50. No rounding is done here; Barras rounds the finished sum.
            l.total += (dbvalue::toDecimal(row[2]) - dbvalue::toDecimal(row[3])) * qtd;
            l.qtd += qtd;
        }
        // Emptied before the next fetch, so rows already summed are not left in the vector to be
        // counted twice.
        linhas.clear();
        if (!q.HasMore() || q.FetchMore(2000, linhas) == 0)
            break;
    }
    for (const grafico::LinhaGrafico &l : meses)
        r.push_back(l);
    return r;
}

void FormGrafico::Imprimir()
{
    try {
        if (Processando)
            Processando->Mostrar();
        SB->showMessage(QStringLiteral("Processando... Aguarde por favor."));
        // The queries below run in this same call and hold up the event loop, so pending events
        // are handled once here to let the waiting message be painted.
        QCoreApplication::processEvents();
        const QDate inicio = dataDoEdit(txtDataInicial), fim = dataDoEdit(txtDataFinal);
        // Stays empty in charts without a code field, which still read their orders. In a chart
        // that has the field, an empty value skips Ler and gives a page without bars.
        std::optional<qlonglong> cod;
        Connection &c = ConexaoDoFormulario(conexao_);
        grafico::Pagina pg;
        pg.titulo = QStringLiteral("Evolução de Vendas de ") + txtDataInicial->text() + QStringLiteral(" a ")
                    + txtDataFinal->text();
        if (const auto d = definicao(tipo_)) {
            cod = relvendas::CodigoDigitado(codigo->text(), QString::fromUtf8(d->rotulo));
            const QString nome = cod ? nomeDe(c, d->cadastro, *cod) : QString();
            switch (tipo_) {
            case Tipo::Vendedor:
                // The last argument of leftJustified also cuts longer text, so the name always
                // takes 20 characters and the city 10, and the city starts at the same character
                // for every salesperson.
                pg.legendas << QStringLiteral("Vendedor :") + nome.leftJustified(20, u' ', true) + QStringLiteral(" ")
                                   + (cod ? nomeDe(c, d->cadastro, *cod, QStringLiteral("CIDADE")) : QString())
                                         .leftJustified(10, u' ', true);
                break;
            case Tipo::Produto:
                pg.legendas << QStringLiteral("Produto :") + nome.leftJustified(30, u' ', true);
                break;
            // Only the brand chart gets here, since the sales and team charts have no definition.
            // It is also the one chart with a second caption line, holding the date and time of
            // the run.
            default:
                pg.legendas << QStringLiteral("Marca :") + nome.leftJustified(30, u' ', true);
                const QDateTime agora = QDateTime::currentDateTime();
                pg.legendas << agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
                                   + agora.time().toString(QStringLiteral("hh:mm:ss"));
                break;
            }
        }
        // a code not found lists nothing
        pg.barras = grafico::Barras(tipo_, (definicao(tipo_) && !cod) ? std::vector<grafico::LinhaGrafico>{}
                                                                      : Ler(c, tipo_, EmpresaAtual, inicio, fim, cod));
        // Stored only after every query has succeeded, so a failed run leaves the page of the run
        // before it in place.
        pagina_ = pg;
        if (Processando)
            Processando->hide();
        SB->clearMessage();
        VisualizarDesenho(documento());
    } catch (...) {
        // An exception skips the same two steps above, so the waiting panel and the status text
        // are cleared here before the error is shown.
        if (Processando)
            Processando->hide();
        SB->clearMessage();
        if (ObjTrataErro)
            ObjTrataErro->TratarExcecao(this, std::current_exception());
        else
            Dialogs::Error(QStringLiteral("Erro ao montar o gráfico."));
    }
}

DocumentoDesenhado FormGrafico::documento() const
{
    DocumentoDesenhado d;
    d.titulo = Caption();
    // The drawing function captures its own copy of the page, so a document already handed out
    // keeps its bars when a later run replaces pagina_. The page number is ignored, as the chart
    // has a single page.
    const grafico::Pagina pg = pagina_;
    d.desenhar = [pg](QPainter &p, const QRectF &folha, int) { grafico::DesenharPagina(p, folha, pg); };
    return d;
}

// Passing the type is enough: the base class picks the date mask, captions and object names from
// it, and Ler the grouping by salesperson.
TfrmGrafico_Equipe::TfrmGrafico_Equipe(Connection *c, QWidget *parent) : FormGrafico(grafico::Tipo::Equipe, c, parent) {}
