// The listing of a register (toolbar action Tag 8): code and name of every
// row ordered by name, on pages of 66 lines by 96 columns.
//
//   line 1  rule of 96 "-"
//   line 2  trade name in bold at 1; "FOLHA..:" + page at 77; hh:mm at 90
//   line 3  title at 1; "EMISSÃO:" + today at 77
//   line 4  rule; line 5 "CODIGO    DESCRICAO"; line 6 rule
//   rows from line 7: code at 1, name at 11; a new page when the line
//   reaches the limit (60: rows on lines 7 to 59)
//   end: a rule on the next line, "TOTAL DE REGISTROS : " + count below it
//
// The older registers (bank, carrier) use EstiloAntigo: "PAGINA.:" + the
// page in 3 digits, no time, rules of 95 "-".
//
//     ListagemCadastro lista;
//     lista.Titulo = "LISTAGEM DE COBRADORES";
//     lista.SQL = "SELECT COBRADOR,NOME FROM COBRADOR ORDER BY NOME";
//     lista.contexto = ...; lista.setFonte(&fonte);
//     lista.Imprimir();
#pragma once
#pragma GCC visibility push(default)

#include "standard_report.h"

class ListagemCadastro : public StandardReport
{
public:
    ListagemCadastro();

    QString Titulo;
    QString SQL;
    QVariantMap ParametrosSQL; // the working company or parent key, where the table has one
    QString Colunas = QStringLiteral("CODIGO    DESCRICAO");
    // the first two columns of the query by default: code at 1, name at 11
    QList<ColunaRelatorio> ColunasDetalhe;
    int Limite = 60; // the line that, once reached, starts a new page (62 in the bank listing)
    bool EstiloAntigo = false;
    int Rodape = 0; // the closing rule's width; 0: 95 in the older style, else 96
    int Zoom = 159; // 121 in the region register
    QString TituloImpressao; // TitulodoRelatorio; empty keeps "Relatório"

protected:
    QString titulo() const override { return Titulo; }
    QStringList cabecalhoColunas() const override { return {Colunas}; }
    int limitePagina() const override { return Limite - 1; }
    bool paginaCheia() const override { return Linha >= Limite; }
    QList<ConsultaRelatorio> consultas() const override { return {{SQL, ParametrosSQL}}; }
    QList<ColunaRelatorio> colunas() const override { return ColunasDetalhe; }
    bool usaPeriodo() const override { return false; }
    int zoomPreview() const override { return Zoom; }
    void configurar(TextReport &r) override;
    CabecalhoPadrao cabecalho() const override;
    void linhasFinais() override;
    QString textoContagem(int registros) const override;
};
#pragma GCC visibility pop
