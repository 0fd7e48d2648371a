// The groups of an NF-e that every document builder of ours (the outbound
// invoice, the inbound invoice the company issues itself) reads and writes
// alike: the issuing company with its address, the address block of the
// other party (customer or supplier), the product of an item line, the
// carrier with its vehicle, and the items' IBS and CBS (NF-e and NFC-e).
#pragma once
#pragma GCC visibility push(default)

#include "invoicing/query_rows.h"
#include "registers/ibscbs_rules.h"

#include <QString>

#include <optional>

class TDESTINATARIO;
class TEMITENTE;
class TPRODUTO;
class TTRANSPORTE;
class TVEICULO;

// the joins from a party X to its address: its city C, the city's
// municipality M, the municipality's state S and the state's country P
#define ERP_NFE_JOIN_ENDERECO                                                                              \
    "join CIDADE C on C.CIDADE = X.CIDADE "                                                                \
    "join MUNICIPIO M on M.CODIGO = C.CODIGO_MUNICIPIO "                                                   \
    "join ESTADO S on S.CODIGO = M.ESTADO "                                                                \
    "join PAISES P on P.CODIGO = S.PAIS "

// the address columns of a party read through ERP_NFE_JOIN_ENDERECO, as
// PreencherDestinatarioNFe takes them
#define ERP_NFE_COLUNAS_ENDERECO                                                                           \
    "X.RAZAO, X.ENDERECO, X.NUMERO, X.BAIRRO, X.CEP, M.IBGE as MUNICIPIO, C.DESCRICAO as NOME_MUNICIPIO, " \
    "C.UF, P.BANCO_CENTRAL as PAIS, P.DESCRICAO as NOME_PAIS "

// the issuing company (:EMPRESA) with its address and emission settings;
// no row when its city has no municipality, state or country
extern const char kSqlEmitenteNFe[];
// the carrier (:TRANSPORTADOR) with its city and its first vehicle
extern const char kSqlTransportadorNFe[];

namespace nfe {
// the text of the layout: without the characters it refuses, cut to n (-1: whole)
QString Limpo(const QString &texto, int n = -1);
// the phone of the layout: the area code in two digits and the number,
// padded to `largura` digits, or the whole cut to `largura` with `cortar`;
// nothing when there is no number
QString Telefone(const QString &ddd, const QString &numero, int largura, bool cortar);
} // namespace nfe

// The issuer group from the company's row of kSqlEmitenteNFe (its own name
// in either environment: the homologation text replaces the recipient's
// name only); the caller writes it (Gerar).
void PreencherEmitenteNFe(TEMITENTE &emitente, const LinhasConsulta &empresa, bool homologacao, const QString &crt);
// The recipient's person, documents, name and address from its row (columns
// PESSOA, CNPJ, CPF, DDD, FONE and ERP_NFE_COLUNAS_ENDERECO); its state
// registration and what follows from it are the caller's, who writes it.
void PreencherDestinatarioNFe(TDESTINATARIO &dest, const LinhasConsulta &parte, bool homologacao);
// The product group of item `nItem` from its row (PRODUTO, EAN13, DESCRICAO,
// NCM, CFOP, MEDIDA): `qtd` at `unitario` (the value less the discount),
// without freight, insurance, discount or other charges, in the total; its
// CEST is the caller's, who writes it.
void PreencherProdutoNFe(TPRODUTO &prod, const LinhasConsulta &item, int nItem, double qtd, double unitario);
// Opens the transport group with the freight mode and the carrier of
// kSqlTransportadorNFe and, unless the freight is "9" (none), its vehicle;
// the caller writes the volumes and closes the group.
void AbrirTransporteNFe(TTRANSPORTE &transp, TVEICULO &veic, const LinhasConsulta &transportador,
                        const QString &modFrete);

// The CRT of the company's regime (EMPRESA.ENQUADRAMENTO): "1" for the
// Simples Nacional ("01") and a regime not stated, "3" for the regime
// normal, Lucro Presumido ("02") and Lucro Real ("03") alike.
QString CrtDaEmpresa(const QString &enquadramento);

// The IBS and CBS of a document's items before anything is written, the
// tables read once into `tabelas`: whether the company's document carries
// them (its row of kSqlEmitenteNFe and its CRT) and each item's entry from
// its tax set (the columns PRODUTO, GRUPO_TRIBUTACAO and CCLASSTRIB_PRODUTO
// of `itens`, then SERVICO and GRUPO_TRIBUTACAO of the service items of a
// conjugated NF-e, numbered after the products), or what refuses them.
struct IbsCbsDoDocumento {
    bool comIbsCbs = false;
    ibscbs::EntradasDocumento entradas;
};
IbsCbsDoDocumento PrepararIbsCbsNFe(Connection &c, std::optional<ibscbs::Tabelas> &tabelas, const LinhasConsulta &empresa,
                                    const QString &crt, LinhasConsulta &itens, int codigoEmpresa, int transacao,
                                    const QString &origem, const QString &destino, const QString &modelo,
                                    const QDate &emissao, LinhasConsulta *servicos = nullptr);
// the item's IBSCBS group written from its entry and its base's parts;
// answers what it carries, for the totals
ibscbs::ValoresItem GerarIbsCbsDoItem(ibscbs::EntradaItem entrada, const ibscbs::ComponentesBase &base,
                                      const ibscbs::Tabelas &tabelas, const QDate &emissao);
#pragma GCC visibility pop
