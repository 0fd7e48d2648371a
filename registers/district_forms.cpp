/*
 * Maintains, searches and lists the districts of one zone. City and zone come from ZonaAtual()
 * throughout: they are bound in the search and in the listing, and they are the parent key in the
 * register. The register works on the query and dataset of the main data module, which must
 * therefore exist before the form is built. For a printed list, NovaListagem makes the object and
 * PrepararListagem gives it parameters, columns and the heading texts that its page header prints.
 */
#include "district_forms.h"

#include "zone_forms.h"

#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QKeyEvent>

#include <stdexcept>

namespace {

// Turns a missing main module into an exception instead of a null dereference. The register's
// constructor calls this for its base arguments, so without the module no form comes into being.
RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    return *VIVudorov;
}

QVariantMap parametrosZona()
{
    // The list holds city, then zone. value() gives an invalid QVariant when an entry is missing,
    // where at() would go out of range.
    const QVariantList z = ZonaAtual();
    return {{QStringLiteral("CIDADE"), z.value(0)}, {QStringLiteral("ZONA"), z.value(1)}};
}

// one header line more than the other listings: the city on line 3, the
// zone with the date on line 4
class ListaBairros : public ListagemCadastro
{
public:
    // Set by PrepararListagem before printing; each stays empty when its dataset has no row to
    // offer.
    QString cidade, zona;

protected:
    void cabecalhoPagina(int pagina) override
    {
        const QString regua(96, u'-');
        const QDateTime agora = contexto.agora ? contexto.agora() : QDateTime::currentDateTime();
        RELATORIO.Imp(1, 1, regua);
        RELATORIO.ImpF(2, 1, contexto.EmpresaFantasia, Estilo::Negrito);
        RELATORIO.Imp(2, 77, QStringLiteral("FOLHA..:") + QString::number(pagina));
        RELATORIO.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
        RELATORIO.Imp(3, 1, cidade);
        RELATORIO.Imp(4, 1, zona);
        RELATORIO.Imp(4, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        RELATORIO.Imp(5, 1, regua);
        RELATORIO.Imp(6, 1, Colunas);
        RELATORIO.Imp(7, 1, regua);
        Linha = 8;
    }
};

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_BAIRRO::definicao()
{
    // parametros receives the function itself and not its result, so the zone is read when the
    // search asks for it and not when this description is built.
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_BAIRRO");
    d.titulo = QStringLiteral("Pesquisa Bairro");
    // the name is only ever bound empty: every district of the zone
    d.sql = QStringLiteral("SELECT CIDADE, ZONA, BAIRRO, NOME FROM BAIRRO WHERE CIDADE = :CIDADE AND ZONA = :ZONA "
                           "AND NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("BAIRRO");
    d.campoNome = QStringLiteral("NOME");
    d.parametros = parametrosZona;
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.colunas = {{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 60},
                 {QStringLiteral("ZONA"), QStringLiteral("Zona"), 50},
                 {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 60},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 320}};
    return d;
}

TPESQUISA_BAIRRO::TPESQUISA_BAIRRO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    // Comes after the base constructor, which has built the controls by then.
    OcultarFiltroTexto(*this);
}

void TPESQUISA_BAIRRO::FormShow()
{
    // The base goes first so that the grid has the last word on the focus; the text field is
    // hidden and could not take typing.
    PesquisaBase::FormShow();
    dbgPesquisa->setFocus();
}

bool TPESQUISA_BAIRRO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5)
        return true; // no text to search by
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TfrmCadBairro::definicao()
{
    // The key columns stand in the order of ZonaAtual(), city then zone, with the district last.
    // The parent key fills the first two, and the last is numbered inside them: where the highest
    // district is 7, the next is 8.
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadBairro");
    d.titulo = QStringLiteral("Manutenção de bairros");
    d.tabela = QStringLiteral("BAIRRO");
    d.chave = {QStringLiteral("CIDADE"), QStringLiteral("ZONA"), QStringLiteral("BAIRRO")};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.chavePai = [] { return ZonaAtual(); };
    // Key columns are shown but cannot be typed into: they come from the zone and from the
    // numbering.
    auto codigo = [](const char *controle, const char *campo, const char *rotulo) {
        CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(campo), QString::fromLatin1(rotulo), 70};
        c.somenteLeitura = true;
        return c;
    };
    // Has no column of its own. The constructor fills this place by the same name, pnNomes, so the
    // two must stay equal.
    CampoCadastro nomes{QStringLiteral("pnNomes"), QString(), QString()};
    nomes.proprio = true;
    d.campos = {codigo("dbCidade", "CIDADE", "Cidade"), codigo("dbZona", "ZONA", "Zona"), nomes,
                codigo("dbCodigo", "BAIRRO", "Bairro"),
                {QStringLiteral("dbNome"), QStringLiteral("NOME"), QStringLiteral("Nome"), 380}};
    d.pesquisa = [] { return std::make_unique<TPESQUISA_BAIRRO>(); };
    d.sqlListagem = QStringLiteral("SELECT CIDADE,ZONA,BAIRRO,NOME FROM BAIRRO WHERE CIDADE = :CIDADE AND ZONA = :ZONA "
                                   "ORDER BY CIDADE,ZONA,NOME");
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    return d;
}

// Query and dataset are the module's own, not copies, so what is done here shows wherever the
// module's BAIRRO is used.
TfrmCadBairro::TfrmCadBairro(QWidget *parent)
    : CadastroBase(definicao(), dm().SQL_BAIRRO, dm().BAIRRO, parent)
{
    // typing into the district on show starts no edit: "alter" does, under its right
    setAutoEdit(DATASOURCE, false);
    ExibirCampos(*this, QStringLiteral("pnNomes"), {{"NOME_CIDADE", 200}, {"NOME_ZONA", 200}});
}

std::unique_ptr<ListagemCadastro> TfrmCadBairro::NovaListagem() { return std::make_unique<ListaBairros>(); }

void TfrmCadBairro::PrepararListagem(ListagemCadastro &l)
{
    // Valid only because NovaListagem creates a ListaBairros; if that changes, this cast must
    // change with it.
    auto &lista = static_cast<ListaBairros &>(l);
    l.ParametrosSQL = parametrosZona();
    // The code starts in column 1 and the name in column 11, which leaves ten columns for the
    // code.
    l.ColunasDetalhe = {ColunaRelatorio::texto(QStringLiteral("BAIRRO"), 1),
                        ColunaRelatorio::texto(QStringLiteral("NOME"), 11)};
    // Unlike the main module, a missing invoicing module is no error here: the zone line is just
    // left blank, as it is for a closed or empty dataset.
    if (DMFaturamento && DMFaturamento->ZONA.Active() && !DMFaturamento->ZONA.IsEmpty())
        lista.zona = DMFaturamento->ZONA.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    // City and state are joined by a hyphen, and only when there is a row, so no lone hyphen is
    // printed.
    ClientDataSet &c = dm().CIDADE;
    if (c.Active() && !c.IsEmpty())
        lista.cidade = c.FieldByName(QStringLiteral("DESCRICAO")).AsString() + QStringLiteral("-") +
                       c.FieldByName(QStringLiteral("UF")).AsString();
}
