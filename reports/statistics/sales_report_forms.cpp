/*
 * Builds the parameter panel shared by the sales reports and turns a typed register code into the
 * name shown beside it. One table gives each register its parameter, search form and name query;
 * `adicionar` wires these into a code edit, and on lookup the text passes through `inteiro`,
 * `chave` and `NomeCodigo`. Registers with compound keys take the other parts from the working
 * company or from sibling edits, found by their object names. The panel also owns its report and
 * the connection source the report reads from.
 */
#include "sales_report_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/working_context.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace formularios_vendas {

struct Registro {
    const char *parametro;
    const char *pesquisa;
    const char *sql; // the name by the key (:C1, :C2, :C3)
};

// The row is picked by the enum's number, so the table must stay in the order of `TipoCodigo`:
// `Produto` is 5 and gets the sixth row. A type added to the enum needs its row at the same
// position, or the index reads a wrong register or runs past the end.
const Registro &registro(TipoCodigo t)
{
    static const Registro r[] = {
        {"VENDEDOR", "TPESQUISA_VENDEDOR", "SELECT NOME FROM VENDEDOR WHERE VENDEDOR = :C1"},
        {"MARCA", "TPESQUISA_MARCA", "SELECT DESCRICAO FROM MARCA WHERE MARCA = :C1"},
        {"GRUPO", "TPESQUISA_GRUPO", "SELECT DESCRICAO FROM GRUPO WHERE GRUPO = :C1"},
        {"CIDADE", "TPESQUISA_CIDADE", "SELECT DESCRICAO FROM CIDADE WHERE CIDADE = :C1"},
        {"CLIENTE", "TPESQUISA_CLIENTE", "SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :C1"},
        {"PRODUTO", "TPESQUISA_PRODUTO", "SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = :C1 AND PRODUTO = :C2"},
        {"ESPECIE", "TPESQUISA_ESPECIE", "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :C1"},
        {"REGIAO", "TPESQUISA_REGIAO", "SELECT DESCRICAO FROM REGIAO WHERE EMPRESA = :C1 AND REGIAO = :C2"},
        {"ZONA", "TPESQUISA_ZONA", "SELECT DESCRICAO FROM ZONA WHERE CIDADE = :C1 AND ZONA = :C2"},
        {"BAIRRO", "TPESQUISA_BAIRRO", "SELECT NOME FROM BAIRRO WHERE CIDADE = :C1 AND ZONA = :C2 AND BAIRRO = :C3"},
    };
    return r[int(t)];
}

// Blank or non-numeric text gives nullopt rather than 0, so callers can tell a missing code from
// code 0; " 12 " gives 12.
std::optional<int> inteiro(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace
using namespace formularios_vendas;

RelatorioVendasDoPainel::RelatorioVendasDoPainel(std::unique_ptr<RelatorioVendasBase> r)
    : relatorio(std::move(r)), fonte(&ConexaoDoFormulario(nullptr))
{
    relatorio->contexto.EmpresaAtual = EmpresaAtual;
    relatorio->contexto.EmpresaFantasia = EmpresaFantasia;
    // The report is handed the address of the member `fonte`, so it must not be used once this
    // panel is gone.
    relatorio->setFonte(&fonte);
}

// `r` is empty after the move into the first base, so `FormRelatorio` is built on the member
// `relatorio`, which is already filled because bases are constructed in the order they are
// declared.
FormEstatisticaVendas::FormEstatisticaVendas(const QString &classe, std::unique_ptr<RelatorioVendasBase> r,
                                         const QString &titulo, QWidget *parent)
    : RelatorioVendasDoPainel(std::move(r)), FormRelatorio(*RelatorioVendasDoPainel::relatorio, titulo, parent)
{
    setObjectName(classe);
}

std::optional<QString> FormEstatisticaVendas::NomeCodigo(TipoCodigo tipo, const QList<int> &chave)
{
    Query q(&ConexaoDoFormulario(nullptr));
    q.setSQL(QString::fromLatin1(registro(tipo).sql));
    // Key parts are bound by position: `chave[0]` becomes C1, `chave[1]` becomes C2. The list from
    // `chave` must therefore follow the order and number of the placeholders in the register's
    // SQL.
    for (int i = 0; i < chave.size(); ++i)
        q.setParam(QStringLiteral("C%1").arg(i + 1), chave[i]);
    q.Open();
    if (q.rows().empty())
        return std::nullopt;
    return dbvalue::toString(q.rows().front().front()).trimmed();
}

QList<int> FormEstatisticaVendas::chave(TipoCodigo tipo, int cod) const
{
    // Reads a parent code at the moment of the lookup. An edit that is not on the panel, or holds
    // no number, counts as 0.
    auto outro = [this](const char *edit) {
        QLineEdit *e = codigo(QString::fromLatin1(edit));
        return e ? inteiro(e->text()).value_or(0) : 0;
    };
    switch (tipo) {
    case TipoCodigo::Produto:
    case TipoCodigo::Regiao: return {EmpresaAtual, cod};
    case TipoCodigo::Zona: return {outro("txtCidade"), cod};
    // With 12 in txtCidade, 3 in txtZona and 7 typed here the key is {12, 3, 7}, matching CIDADE,
    // ZONA and BAIRRO in the query.
    case TipoCodigo::Bairro: return {outro("txtCidade"), outro("txtZona"), cod};
    default: return {cod};
    }
}

QLineEdit *FormEstatisticaVendas::adicionar(TipoCodigo tipo, const QString &edit, const QString &painel,
                                          const QString &rotulo, const QString &aviso, bool emCaixa)
{
    const Registro &reg = registro(tipo);
    CodigoRelatorio c;
    c.edit = edit;
    c.painel = painel;
    c.rotulo = rotulo;
    c.parametro = QString::fromLatin1(reg.parametro);
    c.vazioTodos = false;
    c.avisoNaoLocalizado = aviso;
    c.avisoEmCaixa = emCaixa;
    const QString pesquisa = QString::fromLatin1(reg.pesquisa);
    c.pesquisa = [pesquisa] { return AbrirPesquisa(pesquisa); };
    // Captures the panel and the register type, not a key, so each lookup sees the current text of
    // the sibling edits.
    c.consulta = [this, tipo](const QString &texto) -> std::optional<QString> {
        const std::optional<int> cod = inteiro(texto);
        if (!cod)
            return std::nullopt;
        return NomeCodigo(tipo, chave(tipo, *cod));
    };
    return adicionarCodigo(c);
}

namespace formularios_vendas {
// The box's last two layout items stay last: with 5 items the widget goes in at index 3. The
// maximum with 0 covers a layout with fewer than two items. The layout must be a QBoxLayout, as
// the cast result is used directly.
void inserirNoPainel(QGroupBox *box, QWidget *w)
{
    auto *l = qobject_cast<QBoxLayout *>(box->layout());
    // above the stretch and the buttons
    l->insertWidget(std::max(0, l->count() - 2), w);
}
} // namespace formularios_vendas

void FormEstatisticaVendas::adicionarNota(const QString &texto)
{
    inserirNoPainel(Box, new QLabel(texto, Box));
}

// Call this after the edit has been added: the hint is written at once into the edit's panel, and
// without a panel only the text for Enter is stored.
void FormEstatisticaVendas::setTodos(const QString &edit, const QString &texto)
{
    todos_.insert(edit, texto);
    if (QLabel *p = painel(edit))
        p->setText(QStringLiteral("<Enter = TODOS>"));
}

bool FormEstatisticaVendas::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget *foco = focusWidget();
    auto *edit = qobject_cast<QLineEdit *>(foco);
    // Only Enter in a blank edit registered through `setTodos` is special. The edit is taken
    // before the base handler runs, and its text is written afterwards, so it replaces whatever
    // the base handler left in the panel.
    if (enter && edit && todos_.contains(edit->objectName()) && edit->text().trimmed().isEmpty()) {
        const bool r = FormRelatorio::FormKeyDown(e);
        if (QLabel *p = painel(edit->objectName()))
            p->setText(todos_.value(edit->objectName()));
        return r;
    }
    return FormRelatorio::FormKeyDown(e);
}
