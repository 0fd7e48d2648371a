#include "dominio_export.h"

#include "dominio_records.h"
#include "export_rows.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"

using namespace ExportacaoContador;
using RegistroFixo::ArquivoSaida;

namespace Dominio {

namespace {

const char *const kClientes =
    "SELECT C.CLIENTE, C.FANTASIA, C.RAZAO, C.PESSOA, C.CNPJ, C.CPF, C.SUFRAMA, C.INSCRICAO, C.ENDERECO, C.NUMERO, "
    "C.BAIRRO, C.CEP, C.FONEI, C.FONEII, D.CODIGO_MUNICIPIO, D.UF FROM CLIENTE C "
    "JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE EXISTS (SELECT 1 FROM NF_SAIDA N WHERE N.CLIENTE = C.CLIENTE AND N.EMPRESA = :EMPRESA "
    "  AND N.EMISSAO BETWEEN :INICIO AND :FIM) "
    "ORDER BY C.CLIENTE";

const char *const kFornecedores =
    "SELECT F.FORNECEDOR, F.FANTASIA, F.RAZAO, F.PESSOA, F.CNPJ, F.CPF, F.SUFRAMA, F.INSCRICAO, F.ENDERECO, "
    "F.NUMERO, F.BAIRRO, F.CEP, F.FONEI, F.FONEII, M.CODIGO AS CODIGO_MUNICIPIO, D.UF FROM FORNECEDOR F "
    "JOIN CIDADE D ON D.CIDADE = F.CIDADE "
    "JOIN MUNICIPIO M ON M.CODIGO = D.CODIGO_MUNICIPIO "
    "WHERE EXISTS (SELECT 1 FROM NF_ENTRADA N WHERE N.FORNECEDOR = F.FORNECEDOR AND N.EMPRESA = :EMPRESA "
    "  AND N.ENTRADA BETWEEN :INICIO AND :FIM) "
    "ORDER BY F.FORNECEDOR";

const char *const kGrupos = "SELECT G.GRUPO, G.DESCRICAO FROM GRUPO G ORDER BY G.DESCRICAO, G.GRUPO";

const char *const kUnidades = "SELECT M.MEDIDA, M.DESCRICAO FROM MEDIDA M ORDER BY M.MEDIDA";

const char *const kProdutos =
    "SELECT P.PRODUTO, P.DESCRICAO, P.MEDIDA, P.PRECO_VENDA, P.ESTOQUE, P.CODIGO_NCM FROM PRODUTO P "
    "WHERE P.EMPRESA = :EMPRESA ORDER BY P.DESCRICAO, P.PRODUTO";

QString branco(const QString &v, int largura) { return Direita(v, largura, QLatin1Char(' ')); }
QString esquerda(const QString &v, int largura) { return Ajustar(v, largura); }

// The fields a customer and a supplier record share; `cliente` tells the
// few that differ.
void pessoa(RegistroFixo::Linha &l, const Colunas &col, const Parametros &p, bool cliente)
{
    const bool juridica = col.s("PESSOA").toUpper() == QLatin1String("J");
    QString inscricao = Digitos(col.s("INSCRICAO"));
    if (cliente)
        inscricao = juridica ? branco(inscricao, 20) : QString(20, QLatin1Char(' '));
    else
        inscricao = esquerda(inscricao, 20);
    l.setComoEsta("empresa", CodigoEmpresa(p.codigo))
        .setComoEsta("uf", cliente ? branco(col.s("UF"), 2) : esquerda(col.s("UF"), 2))
        .setComoEsta("municipio", branco(col.s("CODIGO_MUNICIPIO"), 7))
        .setComoEsta("fantasia", esquerda(col.s("FANTASIA"), 10))
        .setComoEsta("razao", esquerda(col.s("RAZAO"), 40))
        .setComoEsta("endereco", esquerda(col.s("ENDERECO"), 40))
        .setComoEsta("numero", branco(col.s("NUMERO"), 7))
        .setComoEsta("cep", esquerda(Digitos(col.s("CEP")), 8))
        .setComoEsta("documento", esquerda(Digitos(juridica ? col.s("CNPJ") : col.s("CPF")), 14))
        .setComoEsta("inscricao", inscricao)
        .setComoEsta("fone1", esquerda(col.s("FONEI"), 14))
        .setComoEsta("fone2", esquerda(col.s("FONEII"), 14))
        .setComoEsta("pessoa", juridica ? QStringLiteral("1") : QStringLiteral("2"))
        .setComoEsta("bairro", cliente ? branco(col.s("BAIRRO"), 20) : esquerda(col.s("BAIRRO"), 20))
        .setComoEsta("suframa", esquerda(Digitos(col.s("SUFRAMA")), 9));
}

void gravarPessoas(ArquivoSaida &arq, Connection &c, const Parametros &p, bool cliente, const Aviso &aviso)
{
    const RegistroFixo::Registro &reg = cliente ? Cliente() : Fornecedor();
    const char *codigo = cliente ? "CLIENTE" : "FORNECEDOR";
    Query q(&c);
    AbrirPeriodo(q, cliente ? kClientes : kFornecedores, p.empresa, p.periodo);
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        if (col.d("CODIGO_MUNICIPIO").isZero() && aviso)
            aviso(QStringLiteral("ERRO: FALTA CODIGO DO MUNICIPIO !!!\n") + col.s(codigo) + QLatin1Char('-') +
                  col.s("RAZAO"));
        RegistroFixo::Linha l = reg.nova();
        pessoa(l, col, p, cliente);
        arq.gravar(reg, l);
    }
}

void gravarGrupos(ArquivoSaida &arq, Connection &c, const Parametros &p)
{
    Query q(&c);
    Abrir(q, kGrupos, {});
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        arq.gravar(Grupo(), Grupo()
                                .nova()
                                .setComoEsta("empresa", CodigoEmpresa(p.codigo))
                                .setComoEsta("grupo", Direita(col.s("GRUPO"), 7))
                                .setComoEsta("descricao", esquerda(col.s("DESCRICAO"), 40)));
    }
}

void gravarUnidades(ArquivoSaida &arq, Connection &c)
{
    Query q(&c);
    Abrir(q, kUnidades, {});
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        arq.gravar(Unidade(), Unidade()
                                  .nova()
                                  .setComoEsta("medida", Direita(col.s("MEDIDA"), 6))
                                  .setComoEsta("descricao", esquerda(col.s("DESCRICAO"), 40)));
    }
}

void gravarProdutos(ArquivoSaida &arq, Connection &c, const Parametros &p)
{
    Query q(&c);
    Abrir(q, kProdutos, {{"EMPRESA", p.empresa}});
    Colunas col(q);
    const QString texto = esquerda(p.textoProduto, 40);
    for (const Row &r : q.rows()) {
        col.linha(r);
        const Decimal preco = col.d("PRECO_VENDA"), estoque = col.d("ESTOQUE");
        // the stock's whole units with their four places of zeros; the
        // amount of the exact stock
        const QString inteiro = Implicito(estoque.round(0), 4, 11);
        const QString total = Implicito(estoque * preco, 3, 13);
        arq.gravar(Produto(), Produto()
                                  .nova()
                                  .setComoEsta("produto", Direita(col.s("PRODUTO"), 14))
                                  .setComoEsta("empresa", CodigoEmpresa(p.codigo))
                                  .setComoEsta("descricao", esquerda(col.s("DESCRICAO"), 40))
                                  .setComoEsta("medida", esquerda(col.s("MEDIDA"), 6))
                                  .setComoEsta("preco", Implicito(preco, 3, 13))
                                  .setComoEsta("estoque", inteiro)
                                  .setComoEsta("estoque2", inteiro)
                                  .setComoEsta("total", total)
                                  .setComoEsta("total2", total)
                                  .setComoEsta("texto", texto)
                                  .setComoEsta("ncm", Direita(col.s("CODIGO_NCM"), 8)));
    }
}

} // namespace

QString NomeArquivo(Arquivo a)
{
    switch (a) {
    case Arquivo::Clientes:
        return QStringLiteral("cliente.txt");
    case Arquivo::Fornecedores:
        return QStringLiteral("fornecedor.txt");
    case Arquivo::Grupos:
        return QStringLiteral("grupo.txt");
    case Arquivo::Produtos:
        return QStringLiteral("produto_sped.txt");
    case Arquivo::Unidades:
        return QStringLiteral("unidades.txt");
    }
    return {};
}

QString TextoProduto()
{
    return Deployment::current().value(QString::fromLatin1(kChaveTextoProduto),
                                       QStringLiteral("IMPORTAÇÃO DE DADOS"));
}

QString CodigoEmpresa(const QString &codigo) { return Direita(codigo.trimmed(), 7); }

QString Implicito(const Decimal &valor, int decimais, int largura)
{
    const QString mascara = QStringLiteral("#####0.") + QString(decimais, QLatin1Char('0'));
    return Direita(DigitosDe(mascara, valor), largura);
}

QString LinhaCabecalho(const Parametros &p, const QString &cnpjEmpresa, bool saida)
{
    return Cabecalho().escrever(Cabecalho()
                                    .nova()
                                    .setComoEsta("empresa", CodigoEmpresa(p.codigo))
                                    .setComoEsta("cnpj", branco(Digitos(cnpjEmpresa), 14))
                                    .setComoEsta("inicio", esquerda(p.inicio, 10))
                                    .setComoEsta("fim", esquerda(p.fim, 10))
                                    .setComoEsta("sistema", saida ? QStringLiteral("03") : QStringLiteral("02")));
}

QString Gerar(Connection &c, Arquivo arquivo, const Parametros &p, const QString &pasta, const Aviso &aviso)
{
    ArquivosDaExportacao arquivos(pasta, {NomeArquivo(arquivo)});
    return arquivos
        .gravar([&](ArquivosDaExportacao &a) {
            switch (arquivo) {
            case Arquivo::Clientes:
                gravarPessoas(a.abrir(0, Cliente().comprimento()), c, p, true, aviso);
                break;
            case Arquivo::Fornecedores:
                gravarPessoas(a.abrir(0, Fornecedor().comprimento()), c, p, false, aviso);
                break;
            case Arquivo::Grupos:
                gravarGrupos(a.abrir(0, Grupo().comprimento()), c, p);
                break;
            case Arquivo::Produtos:
                gravarProdutos(a.abrir(0, Produto().comprimento()), c, p);
                break;
            case Arquivo::Unidades:
                gravarUnidades(a.abrir(0, Unidade().comprimento()), c);
                break;
            }
        })
        .front();
}

} // namespace Dominio
