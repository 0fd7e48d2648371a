#include "cerprosoft_export.h"

#include "cerprosoft_records.h"
#include "export_rows.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <QDir>

#include <map>
#include <vector>

using namespace ExportacaoContador;
using RegistroFixo::Linha;

namespace Cerprosoft {

namespace {

QString montante(const Decimal &v, int largura)
{
    return Ajustar(v.toString(2, QLatin1Char('.')), largura, Lado::Direita, QLatin1Char('0'));
}

QString data(const QDate &d) { return QLatin1Char('"') + d.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('"'); }

// the items of the period with their invoice, rate, customer and city
const char *const kItens =
    "SELECT N.NUMERO, N.NF, N.SERIE, N.EMISSAO, N.CFOP, N.CANCELADA, N.TOTAL, N.CLIENTE, C.RAZAO, C.ENDERECO, "
    "C.BAIRRO, D.DESCRICAO AS NOME_CIDADE, D.UF, C.PESSOA, C.CPF, C.CNPJ, C.INSCRICAO, C.CEP, C.FONEI, "
    "I.ITEM, I.PRODUTO, I.QTD, I.VALOR, I.DESCONTO, A.ALIQUOTA, A.ICMS, A.BASE_CALCULO, A.SUBSTITUICAO, A.ISENTO, "
    "(SELECT COUNT(*) FROM PRODUTO P JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
    "  WHERE P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO) AS TEM_PRODUTO "
    "FROM NF_SAIDA N "
    "JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO "
    "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
    "JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, N.NUMERO, I.ITEM";

const char *const kProdutos =
    "SELECT P.PRODUTO, P.GRUPO, P.DESCRICAO, M.DESCRICAO AS UNIDADE FROM PRODUTO P "
    "JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA WHERE P.EMPRESA = :EMPRESA ORDER BY P.DESCRICAO, P.PRODUTO";

bool substituicaoTributaria(const QString &cfop)
{
    return cfop == QLatin1String("5403") || cfop == QLatin1String("5405") || cfop == QLatin1String("6403") ||
           cfop == QLatin1String("6405");
}

// one rate of one invoice: its items' value, in the order the rates appear
struct Grupo {
    size_t primeiraLinha; // the row that describes the invoice and the rate
    Decimal valor;
};

} // namespace

QString NomeArquivo(const QString &pasta, const QString &codigo)
{
    return QDir(pasta).filePath(CodigoDoArquivo(codigo).rightJustified(3, QLatin1Char('0')) + QStringLiteral(".txt"));
}

QString TextoCfop(const QString &cfop)
{
    const QString t = cfop.trimmed();
    return t.size() < 2 ? t : t.left(1) + QLatin1Char('.') + t.mid(1, 3);
}

QString Gerar(Connection &c, const Parametros &p, const std::function<void(int, int)> &progresso)
{
    const QString caminho = NomeArquivo(p.pasta, p.codigo);
    const QString empresa = Ajustar(p.codigo.trimmed(), 8, Lado::Direita);

    Query itens(&c);
    AbrirPeriodo(itens, kItens, p.empresa, p.periodo);
    Query produtos(&c);
    Abrir(produtos, kProdutos, {{"EMPRESA", p.empresa}});

    const std::vector<Row> &linhas = itens.rows();
    Colunas col(itens);
    const int total = int(linhas.size() + produtos.rows().size());
    int feitos = 0;
    const auto avancar = [&] {
        if (progresso)
            progresso(++feitos, total);
    };

    try {
        RegistroFixo::ArquivoSaida arq(caminho);
        arq.gravar(Cabecalho(), Cabecalho()
                                    .nova()
                                    .setComoEsta("empresa", empresa)
                                    .set("inicio", p.periodo.inicio.toString(QStringLiteral("dd/MM/yyyy")))
                                    .set("fim", p.periodo.fim.toString(QStringLiteral("dd/MM/yyyy"))));

        // the invoices by rate: an invoice of several rates gives each rate
        // its items' value and the last one the rest of the invoice total, so
        // the records add up to the invoice
        for (size_t i = 0; i < linhas.size();) {
            col.linha(linhas[i]);
            const QString numero = col.s("NUMERO");
            std::vector<Grupo> grupos;
            std::map<QString, size_t> porAliquota;
            size_t j = i;
            for (; j < linhas.size(); ++j) {
                col.linha(linhas[j]);
                if (col.s("NUMERO") != numero)
                    break;
                const QString aliquota = col.s("ALIQUOTA");
                auto [it, novo] = porAliquota.try_emplace(aliquota, grupos.size());
                if (novo)
                    grupos.push_back({j, Decimal()});
                grupos[it->second].valor += (col.d("VALOR") - col.d("DESCONTO")) * col.d("QTD");
            }
            col.linha(linhas[i]);
            const Decimal totalNota = col.d("TOTAL");
            Decimal antes;
            for (size_t g = 0; g < grupos.size(); ++g) {
                col.linha(linhas[grupos[g].primeiraLinha]);
                const bool cancelada = col.sim("CANCELADA");
                const QString cfop = col.s("CFOP");
                const QString situacao = cancelada ? QStringLiteral("01")
                                         : substituicaoTributaria(cfop) ? QStringLiteral("50")
                                                                        : QStringLiteral("00");
                Decimal valor = totalNota;
                if (grupos.size() > 1)
                    valor = g + 1 < grupos.size() ? grupos[g].valor.round(2) : totalNota - antes;
                antes += valor;
                const Decimal taxa = col.d("ICMS");
                const Decimal zero;
                const auto quando = [&](bool sim) { return montante(cancelada || !sim ? zero : valor, 12); };
                const bool fisica = col.s("PESSOA").toUpper() == QLatin1String("F");

                arq.gravar(Cliente(),
                           Cliente()
                               .nova()
                               .setComoEsta("empresa", empresa)
                               .setComoEsta("cliente", Ajustar(col.s("CLIENTE"), 6, Lado::Direita))
                               .setComoEsta("razao", Aspas(col.s("RAZAO"), 40))
                               .setComoEsta("endereco", Aspas(col.s("ENDERECO"), 40))
                               .setComoEsta("bairro", Aspas(col.s("BAIRRO"), 20))
                               .setComoEsta("cidade", Aspas(col.s("NOME_CIDADE"), 20))
                               .setComoEsta("documento", Ajustar(fisica ? col.s("CPF") : col.s("CNPJ"), 18))
                               .setComoEsta("inscricao", Ajustar(fisica ? QString() : col.s("INSCRICAO"), 18))
                               .setComoEsta("uf", Aspas(col.s("UF"), 2))
                               .setComoEsta("cep", Ajustar(col.s("CEP"), 9, Lado::Direita))
                               .setComoEsta("fone", Ajustar(col.s("FONEI"), 10, Lado::Direita)));
                arq.gravar(Nota(),
                           Nota()
                               .nova()
                               .setComoEsta("emissao", data(col.data("EMISSAO")))
                               .setComoEsta("nf", Aspas(col.s("NF"), 13))
                               .setComoEsta("serie", Aspas(col.s("SERIE"), 3))
                               .setComoEsta("cfop", Ajustar(TextoCfop(cfop), 5))
                               .setComoEsta("aliquota",
                                            cancelada ? QStringLiteral("0000")
                                                      : Ajustar(taxa.toString(2, QLatin1Char('.')), 4, Lado::Direita,
                                                                QLatin1Char('0')))
                               .setComoEsta("situacao", Aspas(situacao, 2))
                               .setComoEsta("observacao", Ajustar(cancelada ? QStringLiteral("NF CANCELADA") : QString(), 20))
                               .setComoEsta("contabil", quando(true))
                               .setComoEsta("base", quando(col.sim("BASE_CALCULO")))
                               .setComoEsta("icms", montante(cancelada ? zero : (valor * taxa).divide(100, 2), 12))
                               .setComoEsta("isentas", quando(situacao == QLatin1String("00") && col.sim("ISENTO")))
                               .setComoEsta("outras", quando(situacao == QLatin1String("50"))));
            }
            i = j;
        }

        // the items of the invoices not cancelled whose product is registered
        for (const Row &r : linhas) {
            col.linha(r);
            avancar();
            if (col.sim("CANCELADA") || col.d("TEM_PRODUTO").isZero())
                continue;
            const Decimal valor = col.d("VALOR");
            const Decimal zero;
            arq.gravar(Item(),
                       Item()
                           .nova()
                           .setComoEsta("empresa", empresa)
                           .setComoEsta("emissao", data(col.data("EMISSAO")))
                           .setComoEsta("nf", Aspas(col.s("NF"), 13))
                           .setComoEsta("serie", Aspas(col.s("SERIE"), 3))
                           .setComoEsta("item", Ajustar(col.s("ITEM"), 4, Lado::Direita, QLatin1Char('0')))
                           .setComoEsta("produto", Ajustar(col.s("PRODUTO"), 6, Lado::Direita, QLatin1Char('0')))
                           .setComoEsta("qtd", montante(col.d("QTD"), 15))
                           .setComoEsta("valor", montante(valor, 15))
                           .setComoEsta("desconto", montante(col.d("DESCONTO"), 15))
                           .setComoEsta("base", montante(col.sim("BASE_CALCULO") ? valor : zero, 15))
                           .setComoEsta("substituicao", montante(col.sim("SUBSTITUICAO") ? valor : zero, 15))
                           .setComoEsta("aliquota", Ajustar(col.d("ICMS").toString(2, QLatin1Char('.')), 5,
                                                            Lado::Direita, QLatin1Char('0')))
                           .setComoEsta("cfop", Ajustar(TextoCfop(col.s("CFOP")), 5)));
        }

        Colunas pc(produtos);
        for (const Row &r : produtos.rows()) {
            pc.linha(r);
            avancar();
            arq.gravar(Produto(),
                       Produto()
                           .nova()
                           .setComoEsta("empresa", empresa)
                           .setComoEsta("grupo", Ajustar(pc.s("GRUPO"), 4))
                           .setComoEsta("produto", Ajustar(pc.s("PRODUTO"), 6, Lado::Direita, QLatin1Char('0')))
                           .setComoEsta("descricao", Aspas(pc.s("DESCRICAO"), 50))
                           .setComoEsta("unidade", Aspas(pc.s("UNIDADE"), 2)));
        }
        arq.fechar();
    } catch (const RegistroFixo::CampoInvalido &e) {
        throw RegistroFixo::ArquivoInvalido(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(caminho), e.motivo()));
    }
    return caminho;
}

} // namespace Cerprosoft
