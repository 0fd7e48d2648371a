/*
 * Prints a tax listing by copying a definition into a ListagemCadastro subclass and running it
 * against a connection. The subclass adds the record's own lines to page one and can switch the
 * company header to its coded form.
 */
#include "tax_listing.h"

#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"

namespace {

class ListagemFiscal : public ListagemCadastro
{
public:
    bool empresaComCodigo = false;
    QStringList primeiraPagina;

protected:
    void cabecalhoPagina(int pagina) override
    {
        ListagemCadastro::cabecalhoPagina(pagina);
        // Each line advances Linha, so what is printed next starts below them; later pages get
        // only the inherited header.
        if (pagina == 1)
            for (const QString &linha : primeiraPagina)
                RELATORIO.Imp(Linha++, 1, linha);
    }
    CabecalhoPadrao cabecalho() const override
    {
        CabecalhoPadrao c = ListagemCadastro::cabecalho();
        if (empresaComCodigo)
            c.formaEmpresa = FormaEmpresa::ComCodigo;
        return c;
    }
};

} // namespace

std::unique_ptr<ListagemCadastro> ImprimirListagemFiscal(Connection &conexao, const DefinicaoListagemFiscal &d)
{
    auto l = std::make_unique<ListagemFiscal>();
    l->empresaComCodigo = d.empresaComCodigo;
    l->primeiraPagina = d.primeiraPagina;
    l->Titulo = d.titulo;
    l->Colunas = d.colunas;
    l->SQL = d.sql;
    l->ParametrosSQL = d.parametros;
    l->ColunasDetalhe = d.detalhe;
    l->EstiloAntigo = d.estiloAntigo;
    l->contexto.EmpresaAtual = EmpresaAtual;
    l->contexto.EmpresaFantasia = EmpresaFantasia;
    FonteBancoDados fonte(&conexao);
    l->setFonte(&fonte);
    l->Imprimir();
    // The source is a local variable while the listing is handed to the caller, so the pointer is
    // cleared before it would dangle.
    l->setFonte(nullptr);
    return l;
}
