/*
 * Fills the document groups that the invoice builders have in common from query rows the caller
 * supplies. The Preencher functions only set fields and leave the writing to the caller, while
 * AbrirTransporteNFe and GerarIbsCbsDoItem call Gerar themselves. IBS and CBS take two steps:
 * PrepararIbsCbsNFe decides whether the document carries them and builds the entries, then
 * GerarIbsCbsDoItem works out and writes one item's group from its entry. Both steps use the
 * tables held in the caller's optional.
 */
#include "nfe_shared_groups.h"

#include "nfe_xml_writer.h"

#include "core/korvat/korvat.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"

const char kSqlEmitenteNFe[] =
    "select X.CNPJ, X.FANTASIA, " ERP_NFE_COLUNAS_ENDERECO ", X.DDD_FONE as DDD, X.FONE, X.INSCRICAO as IE, "
    "X.NFE_AMBIENTE, X.ENQUADRAMENTO, X.NFE_EMISSOR, X.INDICE_SIMPLES, X.IBSCBS_SIMPLES from EMPRESA X " ERP_NFE_JOIN_ENDERECO
    "where X.EMPRESA = :EMPRESA";

// The left join keeps a carrier that has no city, and the carrier's own UF goes before its city's.
const char kSqlTransportadorNFe[] =
    "select T.NOME, T.ENDERECO, C.DESCRICAO as CIDADE, coalesce(T.UF, C.UF) as UF, T.PESSOA, T.CNPJ, "
    "T.INSCRICAO, T.CPF, T.PLACA1 as PLACA, T.PLACA1_UF as PLACA_UF, T.ANTT "
    "from TRANSPORTADOR T left join CIDADE C on C.CIDADE = T.CIDADE where T.TRANSPORTADOR = :TRANSPORTADOR";

namespace nfe {

QString Limpo(const QString &texto, int n)
{
    // the layout's characters, accents and "/" "," of a description or an
    // address kept; the blanks at either end left out, after the cut too
    const QString r = Aparar(TextoLeiaute(texto));
    // Cutting "AB CD" to 3 leaves a blank at the end, which the second trim removes.
    return n < 0 ? r : Aparar(r.left(n));
}

QString Telefone(const QString &ddd, const QString &numero, int largura, bool cortar)
{
    const QString n = SomenteNumeros(numero);
    if (n.isEmpty())
        return {};
    // The width counts the number alone when padding, but the area code too when cutting: with 8
    // and no cut, 11 and 5551234 give 1105551234.
    const QString t = PadL(SomenteNumeros(ddd), 2, QLatin1Char('0')) + (cortar ? n : PadL(n, largura, QLatin1Char('0')));
    return cortar ? t.left(largura) : t;
}

} // namespace nfe

void PreencherEmitenteNFe(TEMITENTE &emitente, const LinhasConsulta &emp, bool /*homologacao*/, const QString &crt)
{
    // a CNPJ keeps its letters (the alphanumeric CNPJ); a CPF is its digits
    emitente.CNPJ = NormalizarCNPJ(emp.s("CNPJ"));
    // the issuer keeps its name in homologation too: the authority's rule
    // replaces the recipient's, and the receipts still show the seller
    emitente.xNome = nfe::Limpo(emp.s("RAZAO"), 60);
    emitente.xFant = nfe::Limpo(emp.s("FANTASIA"), 60);
    emitente.xLgr = nfe::Limpo(emp.s("ENDERECO"), 60);
    emitente.nro = emp.inteiro("NUMERO");
    emitente.xBairro = nfe::Limpo(emp.s("BAIRRO"));
    emitente.cMun = emp.inteiro("MUNICIPIO");
    emitente.xMun = emp.t("NOME_MUNICIPIO");
    emitente.UF = emp.t("UF").toUpper();
    emitente.CEP = SomenteNumeros(emp.s("CEP"));
    emitente.cPais = emp.inteiro("PAIS");
    emitente.xPais = emp.t("NOME_PAIS");
    emitente.fone = nfe::Telefone(emp.s("DDD"), emp.s("FONE"), 10, true);
    emitente.IE = emp.t("IE");
    emitente.CRT = crt;
}

void PreencherDestinatarioNFe(TDESTINATARIO &dest, const LinhasConsulta &x, bool homologacao)
{
    dest.pessoa = x.t("PESSOA").left(1);
    dest.CNPJ = NormalizarCNPJ(x.s("CNPJ"));
    dest.CPF = SomenteNumeros(x.s("CPF"));
    dest.xNome = homologacao ? nfe::TextoHomologacao : nfe::Limpo(x.s("RAZAO"), 60);
    dest.xLgr = nfe::Limpo(x.s("ENDERECO"), 60);
    dest.nro = x.inteiro("NUMERO").isEmpty() ? QStringLiteral("0") : x.inteiro("NUMERO");
    dest.xBairro = nfe::Limpo(x.s("BAIRRO"));
    dest.cMun = x.inteiro("MUNICIPIO");
    dest.xMun = x.t("NOME_MUNICIPIO");
    dest.UF = x.t("UF").toUpper();
    // A CEP of seven digits gets its leading zero back, 1310100 becoming 01310100; an empty one
    // becomes eight zeros.
    dest.CEP = PadL(SomenteNumeros(x.s("CEP")), 8, QLatin1Char('0'));
    dest.cPais = x.inteiro("PAIS");
    dest.xPais = x.t("NOME_PAIS");
    dest.fone = nfe::Telefone(x.s("DDD"), x.s("FONE"), 8, false);
}

void PreencherProdutoNFe(TPRODUTO &prod, const LinhasConsulta &item, int nItem, double qtd, double unitario)
{
    prod.nItem = nItem;
    prod.cProd = PadL(item.t("PRODUTO"), 7, QLatin1Char('0'));
    prod.cEAN = prod.cEANTrib = item.t("EAN13");
    prod.xProd = nfe::Limpo(item.s("DESCRICAO"));
    prod.NCM = PadL(nfe::Limpo(item.s("NCM")), 8, QLatin1Char('0'));
    prod.CFOP = item.inteiro("CFOP");
    prod.uCom = prod.uTrib = nfe::Limpo(item.s("MEDIDA"), 4);
    prod.qCom = prod.qTrib = qtd;
    prod.vUnCom = prod.vUnTrib = unitario;
    // Left as the plain double product, with no rounding to cents here: 3 at 0.333 stays about
    // 0.999.
    prod.vProd = unitario * qtd;
    prod.vFrete = prod.vSeg = prod.vDesc = prod.vOutro = 0;
    prod.indTot = QStringLiteral("1");
}

void AbrirTransporteNFe(TTRANSPORTE &transp, TVEICULO &veic, const LinhasConsulta &mot, const QString &modFrete)
{
    transp.Abrir();
    transp.modFrete = modFrete;
    transp.pessoa = mot.t("PESSOA");
    transp.CNPJ = NormalizarCNPJ(mot.s("CNPJ"));
    transp.CPF = SomenteNumeros(mot.s("CPF"));
    transp.xNome = nfe::Limpo(mot.s("NOME"));
    transp.IE = SomenteNumeros(mot.s("INSCRICAO"));
    transp.xEnder = nfe::Limpo(mot.s("ENDERECO"));
    transp.xMun = mot.t("CIDADE");
    transp.UF = mot.t("UF");
    // The carrier's fields must be set before this call writes them, and the vehicle follows while
    // the transport group is still open.
    transp.Gerar();
    if (Aparar(modFrete) != QLatin1String("9")) {
        veic.placa = mot.t("PLACA").remove(QLatin1Char('-')).toUpper(); // stored as "ABC-1234"
        veic.UF = mot.t("PLACA_UF");
        veic.RNTC = mot.t("ANTT");
        veic.Gerar();
    }
}

QString CrtDaEmpresa(const QString &enquadramento)
{
    // Only the two leading characters count, so "02" followed by a description still gives "3".
    const QString e = enquadramento.trimmed();
    return e.startsWith(QLatin1String("02")) || e.startsWith(QLatin1String("03")) ? QStringLiteral("3") : QStringLiteral("1");
}

IbsCbsDoDocumento PrepararIbsCbsNFe(Connection &c, std::optional<ibscbs::Tabelas> &tabelas, const LinhasConsulta &empresa,
                                    const QString &crt, LinhasConsulta &itens, int codigoEmpresa, int transacao,
                                    const QString &origem, const QString &destino, const QString &modelo,
                                    const QDate &emissao, LinhasConsulta *servicos)
{
    IbsCbsDoDocumento r;
    const bool normal = crt == QLatin1String("3");
    // CRT "1" also covers a regime not stated, so the Simples is recognised by its own code; an
    // unstated regime returns below without the groups.
    const bool simples = empresa.t("ENQUADRAMENTO").startsWith(QLatin1String("01"));
    const bool simplesComIbsCbs = simples && empresa.t("IBSCBS_SIMPLES") == QLatin1String("S");
    if (!normal && !simplesComIbsCbs)
        return r;
    // the rates first: the code tables are read only for a document that
    // takes the groups
    if (!tabelas)
        tabelas = ibscbs::Tabelas::LerAliquotas(c);
    r.comIbsCbs = ibscbs::DocumentoComIbsCbs(normal, simplesComIbsCbs, *tabelas, emissao);
    if (!r.comIbsCbs)
        return r;
    if (tabelas->vazia())
        tabelas->LerCodigos(c);
    std::vector<ibscbs::ItemDocumento> doc;
    for (int n = 0; n < itens.count(); ++n) {
        // Moves the caller's rows: after the loop `itens` stands on its last row, so the caller
        // must select a row again before reading one.
        itens.linha(n);
        doc.push_back({n + 1, itens.t("PRODUTO"), itens.i("GRUPO_TRIBUTACAO"), itens.t("CCLASSTRIB_PRODUTO")});
    }
    for (int n = 0; servicos && n < servicos->count(); ++n) {
        servicos->linha(n);
        // With three products the first service is number 4, so the numbers run on without a
        // clash. The empty text stands where a product passes its CCLASSTRIB_PRODUTO.
        doc.push_back({itens.count() + n + 1, servicos->t("SERVICO"), servicos->i("GRUPO_TRIBUTACAO"), QString(), true});
    }
    // comIbsCbs is already true at this point, so it does not tell whether the items were
    // accepted; that is in the entries.
    r.entradas = ibscbs::EntradasDoDocumento(c, codigoEmpresa, transacao, origem, destino, doc, *tabelas, modelo, emissao);
    return r;
}

ibscbs::ValoresItem GerarIbsCbsDoItem(ibscbs::EntradaItem entrada, const ibscbs::ComponentesBase &base,
                                      const ibscbs::Tabelas &tabelas, const QDate &emissao)
{
    // The entry is a copy, so setting its base leaves the caller's entry as it was. The base must
    // be in before CalcularItem, and the values in the group before Gerar writes it.
    entrada.vBC = ibscbs::BaseDoItem(base);
    TIBSCBS grupo;
    grupo.valores = ibscbs::CalcularItem(entrada, tabelas, emissao);
    grupo.Gerar();
    return grupo.valores;
}
