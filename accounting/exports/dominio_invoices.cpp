#include "dominio_invoices.h"

#include "dominio_records.h"
#include "export_rows.h"

#include "core/data/connection.h"

#include <array>

using namespace ExportacaoContador;
using RegistroFixo::ArquivoSaida;

namespace Dominio {

namespace {

// One row per bookkeeping row of an outbound invoice of the period, with
// its invoice and its customer; invoices of one NF are told apart by their
// internal number.
const char *const kSaida =
    "SELECT N.NUMERO, N.NF, N.NFEID, N.CANCELADA, N.SERIE, N.EMISSAO, N.FRETE, N.SEGURO, N.DESPESAS, "
    "C.PESSOA, C.CNPJ, C.CPF, C.INSCRICAO, D.UF, M.CODIGO AS MUNICIPIO, "
    "E.CFOP, E.ACUMULADOR, E.VALOR_CONTABIL, E.BASE_CALCULO, E.ALIQUOTA, E.VALOR_ICMS, E.ISENTAS, E.OUTRAS "
    "FROM NF_SAIDA_ESCRITURA E "
    "JOIN NF_SAIDA N ON N.EMPRESA = E.EMPRESA AND N.NUMERO = E.NUMERO "
    "JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
    "JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "JOIN MUNICIPIO M ON M.CODIGO = D.CODIGO_MUNICIPIO "
    "WHERE E.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, N.NUMERO, E.CFOP, E.SEQUENCIA";

const char *const kItensSaida =
    "SELECT N.NF, I.NUMERO, I.CFOP, I.ITEM, I.PRODUTO, I.QTD, I.VALOR, I.DESCONTO, I.DESCONTO_ICMS, I.BC_ICMS, "
    "I.BC_IPI, I.ALIQUOTA_IPI, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, A.ST, A.ISENTO, A.BASE_CALCULO, A.SUBSTITUICAO, "
    "A.ICMS, N.EMISSAO "
    "FROM NF_SAIDA_ITEM I "
    "JOIN NF_SAIDA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO "
    "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
    "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "WHERE I.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, I.NUMERO, I.CFOP, I.ITEM";

// One row per bookkeeping row of an inbound invoice entered in the period.
const char *const kEntrada =
    "SELECT N.NUMERO, N.NF, N.MODELO, N.SERIE, N.EMISSAO, N.ENTRADA, N.NFEID, N.FRETE, N.SEGURO, "
    "N.OUTRAS_DESPESAS, N.ISENTAS AS NOTA_ISENTAS, F.PESSOA, F.CNPJ, F.CPF, F.INSCRICAO, D.UF, "
    "D.CODIGO_MUNICIPIO AS MUNICIPIO, "
    "E.CFOP, E.ACUMULADOR, E.VALOR_CONTABIL, E.BASE_CALCULO, E.ALIQUOTA, E.VALOR_ICMS, E.ISENTAS, E.OUTRAS "
    "FROM NF_ENTRADA_ESCRITURA E "
    "JOIN NF_ENTRADA N ON N.EMPRESA = E.EMPRESA AND N.NUMERO = E.NUMERO "
    "JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR "
    "LEFT JOIN CIDADE D ON D.CIDADE = F.CIDADE "
    "WHERE E.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NUMERO, E.CFOP, E.ACUMULADOR, E.SEQUENCIA";

const char *const kItensEntrada =
    "SELECT N.NF, I.NUMERO, I.CFOP, I.ITEM, I.PRODUTO, I.QTD, I.VALOR, I.DESCONTO, I.BASE_CALCULO AS BC_ITEM, "
    "A.ST, A.BASE_CALCULO, A.ICMS, N.ENTRADA "
    "FROM NF_ENTRADA_ITEM I "
    "JOIN NF_ENTRADA N ON N.EMPRESA = I.EMPRESA AND N.NUMERO = I.NUMERO "
    "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
    "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "WHERE I.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :INICIO AND :FIM "
    "ORDER BY I.NUMERO, I.CFOP, I.ITEM";

const char *const kFaltaSaida =
    "SELECT N.NF AS NUMERO FROM NF_SAIDA N WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "AND NOT EXISTS (SELECT 1 FROM NF_SAIDA_ESCRITURA E WHERE E.EMPRESA = N.EMPRESA AND E.NUMERO = N.NUMERO) "
    "ORDER BY N.NF, N.NUMERO";
const char *const kFaltaEntrada =
    "SELECT N.NUMERO FROM NF_ENTRADA N WHERE N.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :INICIO AND :FIM "
    "AND NOT EXISTS (SELECT 1 FROM NF_ENTRADA_ESCRITURA E WHERE E.EMPRESA = N.EMPRESA AND E.NUMERO = N.NUMERO) "
    "ORDER BY N.NUMERO";

const char *const kCnpjEmpresa = "SELECT E.CNPJ FROM EMPRESA E WHERE E.EMPRESA = :EMPRESA";

QString dataDe(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, QLatin1Char(' ')); }
QString branco(const QString &v, int largura) { return Direita(v, largura, QLatin1Char(' ')); }
QString esquerda(const QString &v, int largura) { return Ajustar(v, largura); }
QString zerado(int largura) { return QString(largura, QLatin1Char('0')); }
QString inteiro(const Decimal &v) { return v.round(0).toString(0, QLatin1Char(',')); }
Decimal porcento(const Decimal &base, const Decimal &taxa)
{
    return ArredondarDinheiro((base * taxa).divide(Decimal(100), Decimal::MaxScale));
}

QString documento(const Colunas &col)
{
    const bool juridica = col.s("PESSOA").toUpper() == QLatin1String("J");
    return esquerda(Digitos(juridica ? col.s("CNPJ") : col.s("CPF")), 14);
}

// where a row stands in the order of the file: outbound by NF, internal
// number and CFOP, inbound by internal number and CFOP
using Chave = std::array<long long, 3>;
Chave chave(const Colunas &col, bool saida)
{
    return {saida ? col.d("NF").toLongLong() : 0, col.d("NUMERO").toLongLong(), col.d("CFOP").toLongLong()};
}

// The run over one file: the sequence of its records and the item cursor
// walked in step with the groups of bookkeeping rows.
class Notas
{
public:
    Notas(Connection &c, bool saida, const Parametros &p, ArquivoSaida &arq, const Aviso &aviso, const Aviso &lista)
        : saida_(saida), p_(p), arq_(arq), aviso_(aviso), lista_(lista), grupos_(&c), itens_(&c), g_(grupos_),
          i_(itens_)
    {
        AbrirPeriodo(grupos_, saida ? kSaida : kEntrada, p.empresa, p.periodo);
        AbrirPeriodo(itens_, saida ? kItensSaida : kItensEntrada, p.empresa, p.periodo);
    }

    void gravar()
    {
        const std::vector<Row> &linhas = grupos_.rows();
        long long anterior = -1;
        int parte = 0;
        for (size_t ini = 0; ini < linhas.size();) {
            g_.linha(linhas[ini]);
            const Chave k = chave(g_, saida_);
            size_t fim = ini + 1;
            for (; fim < linhas.size(); ++fim) {
                g_.linha(linhas[fim]);
                if (chave(g_, saida_) != k)
                    break;
            }
            parte = k[1] == anterior ? parte + 1 : 1;
            anterior = k[1];
            grupo(linhas, ini, fim, k, parte);
            ini = fim;
        }
        avancarAte(std::nullopt);
        arq_.gravar(Trailer(), Trailer().nova());
    }

private:
    void grupo(const std::vector<Row> &linhas, size_t ini, size_t fim, const Chave &k, int parte)
    {
        Decimal contabil, isentas;
        for (size_t r = ini; r < fim; ++r) {
            g_.linha(linhas[r]);
            contabil += g_.d("VALOR_CONTABIL");
            isentas += g_.d("ISENTAS");
        }
        g_.linha(linhas[ini]);
        const bool cancelada = saida_ && g_.sim("CANCELADA");
        const QString numero = saida_ ? g_.s("NF") : g_.s("NUMERO");
        if (g_.d("ACUMULADOR").isZero() && aviso_)
            aviso_(QStringLiteral("ERRO: ACUMULADOR INEXISTENTE !!!\n") +
                   (saida_ ? QStringLiteral("NF SAIDA ") : QStringLiteral("NF ENTRADA ")) + numero);
        if (saida_)
            documentoSaida(cancelada, parte, contabil, isentas);
        else
            documentoEntrada(parte, contabil);
        for (size_t r = ini; r < fim; ++r) {
            g_.linha(linhas[r]);
            if (!cancelada)
                imposto();
            // outbound items follow the group's first tax line
            if (saida_ && r == ini)
                itens(k, cancelada);
        }
        if (!saida_ && itens(k, false) == 0 && aviso_)
            aviso_(QStringLiteral("Nota Fiscal de Entrada Erro Nos Itens !!!\n") + numero +
                   QStringLiteral("\nFavor Conferir a Escrituração !!!!"));
    }

    QString sequencia() { return Direita(QString::number(seq_++), 7); }

    void documentoSaida(bool cancelada, int parte, const Decimal &contabil, const Decimal &isentas)
    {
        const auto valor = [&](const Decimal &v) { return cancelada ? zerado(13) : Implicito(v, 2, 13); };
        const QString emissao = dataDe(g_.data("EMISSAO"));
        const QString nf = Direita(g_.s("NF"), 7);
        RegistroFixo::Linha l = Saida02().nova();
        l.setComoEsta("sequencia", sequencia())
            .setComoEsta("empresa", CodigoEmpresa(p_.codigo))
            .setComoEsta("documento", documento(g_))
            .setComoEsta("serie", Direita(g_.s("SERIE"), 7))
            .setComoEsta("acumulador", cancelada ? QStringLiteral("0000015") : Direita(g_.s("ACUMULADOR"), 7))
            .setComoEsta("cfop", Direita(g_.s("CFOP"), 7))
            .setComoEsta("uf", branco(g_.s("UF"), 2))
            .setComoEsta("parte", Direita(QString::number(parte), 2))
            .setComoEsta("nf", nf)
            .setComoEsta("nf2", nf)
            .setComoEsta("emissao", emissao)
            .setComoEsta("emissao2", emissao)
            .setComoEsta("total", valor(contabil))
            .setComoEsta("frete_tipo", g_.d("FRETE") > Decimal(0) ? QStringLiteral("C") : QStringLiteral("F"))
            .setComoEsta("municipio", branco(g_.s("MUNICIPIO"), 7))
            .setComoEsta("emissao3", emissao)
            .setComoEsta("frete", valor(g_.d("FRETE")))
            .setComoEsta("seguro", valor(g_.d("SEGURO")))
            .setComoEsta("despesas", valor(g_.d("DESPESAS")))
            .setComoEsta("total2", valor(contabil))
            .setComoEsta("isentas", valor(isentas))
            .setComoEsta("c311", cancelada ? QStringLiteral("0000002") : zerado(7))
            .setComoEsta("c325", cancelada ? QStringLiteral("0000002") : zerado(7))
            .setComoEsta("inscricao", Direita(g_.s("INSCRICAO"), 20))
            .setComoEsta("nfeid", branco(g_.s("NFEID"), 44));
        arq_.gravar(Saida02(), l);
    }

    void documentoEntrada(int parte, const Decimal &contabil)
    {
        const QString nf = Direita(g_.s("NF"), 7);
        const QString entrada = dataDe(g_.data("ENTRADA"));
        const QString frete = Implicito(g_.d("FRETE"), 2, 13);
        RegistroFixo::Linha l = Entrada02().nova();
        l.setComoEsta("sequencia", sequencia())
            .setComoEsta("empresa", CodigoEmpresa(p_.codigo))
            .setComoEsta("documento", documento(g_))
            .setComoEsta("modelo", branco(g_.s("MODELO"), 7))
            .setComoEsta("cfop", Direita(g_.s("CFOP"), 7))
            .setComoEsta("parte", Direita(QString::number(parte), 2))
            .setComoEsta("nf", nf)
            .setComoEsta("serie", branco(g_.s("SERIE"), 7))
            .setComoEsta("nf2", nf)
            .setComoEsta("entrada", entrada)
            .setComoEsta("emissao", dataDe(g_.data("EMISSAO")))
            .setComoEsta("total", Implicito(contabil, 2, 13))
            .setComoEsta("uf", esquerda(g_.s("UF"), 2))
            .setComoEsta("municipio", Direita(g_.s("MUNICIPIO"), 7))
            .setComoEsta("entrada2", entrada)
            .setComoEsta("frete", frete)
            .setComoEsta("seguro", Implicito(g_.d("SEGURO"), 2, 13))
            .setComoEsta("despesas", Implicito(g_.d("OUTRAS_DESPESAS"), 2, 13))
            .setComoEsta("total2", Implicito(contabil, 2, 13))
            .setComoEsta("isentas", Implicito(g_.d("NOTA_ISENTAS"), 2, 13))
            .setComoEsta("frete2", frete)
            .setComoEsta("inscricao", esquerda(Digitos(g_.s("INSCRICAO")), 20))
            .setComoEsta("nfeid", branco(Digitos(g_.s("NFEID")), 44));
        arq_.gravar(Entrada02(), l);
    }

    void imposto()
    {
        const RegistroFixo::Registro &reg = saida_ ? Saida03() : Entrada03();
        RegistroFixo::Linha l = reg.nova();
        l.setComoEsta("sequencia", sequencia())
            .setComoEsta("base", Implicito(g_.d("BASE_CALCULO"), 2, 13))
            .setComoEsta("aliquota", Direita(DigitosDe(QStringLiteral("##0.00"), g_.d("ALIQUOTA").round(0)), 5))
            .setComoEsta("icms", Implicito(g_.d("VALOR_ICMS"), 2, 13))
            .setComoEsta("isentas", Implicito(g_.d("ISENTAS"), 2, 13))
            .setComoEsta("outras", Implicito(g_.d("OUTRAS"), 2, 13))
            .setComoEsta("contabil", Implicito(g_.d("VALOR_CONTABIL"), 2, 13));
        arq_.gravar(reg, l);
    }

    // Passes over the items before the group `ate` (none: all that are
    // left), each of an invoice and CFOP that has no group, and lists them
    // once per invoice and CFOP.
    void avancarAte(const std::optional<Chave> &ate)
    {
        const std::vector<Row> &linhas = itens_.rows();
        std::optional<Chave> listado;
        for (; i_pos_ < linhas.size(); ++i_pos_) {
            i_.linha(linhas[i_pos_]);
            const Chave k = chave(i_, saida_);
            if (ate && k >= *ate)
                break;
            if (listado != k && lista_)
                lista_(QStringLiteral("ITENS SEM ESCRITURAÇÃO -> ") +
                       (saida_ ? QStringLiteral("NF ") + i_.s("NF") : i_.s("NUMERO")) + QStringLiteral(" CFOP ") +
                       i_.s("CFOP"));
            listado = k;
        }
    }

    // The items of the group: their "04" records (none for a cancelled
    // invoice); answers how many items matched.
    int itens(const Chave &k, bool cancelada)
    {
        avancarAte(k);
        const std::vector<Row> &linhas = itens_.rows();
        int n = 0;
        for (; i_pos_ < linhas.size(); ++i_pos_, ++n) {
            i_.linha(linhas[i_pos_]);
            if (chave(i_, saida_) != k)
                break;
            if (!cancelada)
                saida_ ? itemSaida() : itemEntrada();
        }
        return n;
    }

    void itemSaida()
    {
        const Decimal qtd = i_.d("QTD");
        const Decimal liquido = i_.d("VALOR") - i_.d("DESCONTO");
        const Decimal unitario = liquido - i_.d("DESCONTO_ICMS");
        const Decimal total = liquido * qtd - i_.d("DESCONTO_ICMS");
        const Decimal base = ArredondarDinheiro(qtd * i_.d("BC_ICMS"));
        const bool tributado = i_.sim("BASE_CALCULO");
        Decimal icms, pis, cofins, ipi, totalTributado;
        if (tributado) {
            icms = porcento(base, i_.d("ICMS"));
            pis = porcento(base, i_.d("ALIQUOTA_PIS"));
            cofins = porcento(base, i_.d("ALIQUOTA_COFINS"));
            ipi = porcento(base, i_.d("ALIQUOTA_IPI"));
            totalTributado = total;
        }
        QString cst = i_.s("ST");
        if (i_.sim("ISENTO"))
            cst = QStringLiteral("40");
        if (i_.sim("SUBSTITUICAO"))
            cst = QStringLiteral("60");
        if (tributado)
            cst = QStringLiteral("00");
        RegistroFixo::Linha l = Saida04().nova();
        l.setComoEsta("sequencia", sequencia())
            .setComoEsta("produto", Direita(i_.s("PRODUTO"), 14))
            .setComoEsta("qtd", Implicito(qtd, 3, 13))
            .setComoEsta("total", Implicito(total, 2, 13))
            .setComoEsta("ipi", Implicito(ipi, 3, 13))
            .setComoEsta("tributado", Implicito(totalTributado, 3, 13))
            .setComoEsta("emissao", dataDe(i_.data("EMISSAO")))
            .setComoEsta("cst", Direita(cst, 7))
            .setComoEsta("total2", Implicito(total, 2, 13))
            .setComoEsta("base", Implicito(base, 2, 13))
            .setComoEsta("aliquota", Implicito(i_.d("ICMS"), 2, 13))
            .setComoEsta("icms", Implicito(icms, 2, 13))
            .setComoEsta("unitario", Implicito(unitario, 3, 15))
            .setComoEsta("aliquota_ipi", Implicito(i_.d("ALIQUOTA_IPI"), 2, 5))
            .setComoEsta("bc_ipi", Implicito(i_.d("BC_IPI"), 2, 13))
            .setComoEsta("bc_pis", Implicito(totalTributado, 2, 13))
            .setComoEsta("aliquota_pis", Implicito(i_.d("ALIQUOTA_PIS"), 2, 5))
            .setComoEsta("pis", Implicito(pis, 2, 13))
            .setComoEsta("bc_cofins", Implicito(totalTributado, 2, 13))
            .setComoEsta("aliquota_cofins", Implicito(i_.d("ALIQUOTA_COFINS"), 2, 5))
            .setComoEsta("cofins", Implicito(cofins, 2, 13));
        arq_.gravar(Saida04(), l);
    }

    void itemEntrada()
    {
        const Decimal qtd = i_.d("QTD");
        const Decimal unitario = i_.d("VALOR") - i_.d("DESCONTO");
        const Decimal total = unitario * qtd;
        const bool tributado = i_.sim("BASE_CALCULO");
        Decimal base = i_.d("BC_ITEM") * qtd, icms;
        if (tributado) {
            base = ArredondarDinheiro(base);
            icms = porcento(base, i_.d("ICMS"));
        }
        RegistroFixo::Linha l = Entrada04().nova();
        l.setComoEsta("sequencia", sequencia())
            .setComoEsta("produto", Direita(i_.s("PRODUTO"), 14))
            .setComoEsta("qtd", Implicito(qtd, 3, 13))
            .setComoEsta("total", Implicito(total, 2, 13))
            .setComoEsta("entrada", dataDe(i_.data("ENTRADA")))
            .setComoEsta("cst", Direita(inteiro(i_.d("ST")), 7))
            .setComoEsta("total2", Implicito(total, 2, 13))
            .setComoEsta("desconto", Implicito(i_.d("DESCONTO"), 2, 13))
            .setComoEsta("base", Implicito(base, 2, 13))
            .setComoEsta("aliquota", Implicito(i_.d("ICMS"), 2, 13))
            .setComoEsta("icms", Implicito(icms, 2, 13))
            .setComoEsta("unitario", Implicito(unitario, 3, 15))
            .setComoEsta("cfop", Direita(i_.s("CFOP"), 7));
        arq_.gravar(Entrada04(), l);
    }

    bool saida_;
    const Parametros &p_;
    ArquivoSaida &arq_;
    const Aviso &aviso_;
    const Aviso &lista_;
    Query grupos_, itens_;
    Colunas g_, i_;
    size_t i_pos_ = 0;
    long long seq_ = 1;
};

} // namespace

QString NomeArquivoNotas(bool saida) { return saida ? QStringLiteral("saida.txt") : QStringLiteral("entrada.txt"); }

QStringList FaltaEscrituracao(Connection &c, bool saida, const Parametros &p)
{
    Query q(&c);
    AbrirPeriodo(q, saida ? kFaltaSaida : kFaltaEntrada, p.empresa, p.periodo);
    Colunas col(q);
    QStringList r;
    for (const Row &linha : q.rows()) {
        col.linha(linha);
        r << QStringLiteral("FALTA ESCRITURAÇÃO -> ") + col.s("NUMERO");
    }
    return r;
}

QString GerarNotas(Connection &c, bool saida, const Parametros &p, const QString &pasta, const Aviso &aviso,
                   const Aviso &lista)
{
    Query empresa(&c);
    Abrir(empresa, kCnpjEmpresa, {{"EMPRESA", p.empresa}});
    const QString cnpj = empresa.rows().empty() ? QString() : dbvalue::toString(empresa.rows().front()[0]);
    ArquivosDaExportacao arquivos(pasta, {NomeArquivoNotas(saida)});
    return arquivos
        .gravar([&](ArquivosDaExportacao &a) {
            ArquivoSaida &arq = a.abrir(0, 0);
            arq.gravar(LinhaCabecalho(p, cnpj, saida));
            Notas(c, saida, p, arq, aviso, lista).gravar();
        })
        .front();
}

} // namespace Dominio
