import yaml, json, os, sys
src=sys.argv[1]; dst=sys.argv[2]
n=0; skipped=[]
for root,_,files in sorted(os.walk(src)):
    for f in sorted(files):
        if not (f.endswith('.yml') or f.endswith('.yaml')): continue
        rel=os.path.relpath(os.path.join(root,f),src)
        if not rel.startswith('cnab'): continue
        raw=open(os.path.join(root,f),'rb').read()
        try: txt=raw.decode('utf-8')
        except UnicodeDecodeError: txt=raw.decode('cp1252',errors='replace')
        txt=''.join(c if (c.isprintable() or c in '\n\t') else ' ' for c in txt)
        data=yaml.safe_load(txt)
        if not isinstance(data,dict) or not any(isinstance(v,dict) and 'pos' in v for v in data.values()):
            skipped.append(rel); continue
        campos={k:{kk:vv for kk,vv in v.items() if kk in ('pos','picture','default')} for k,v in data.items() if isinstance(v,dict) and 'pos' in v}
        out=os.path.join(dst,os.path.splitext(rel)[0]+'.json')
        os.makedirs(os.path.dirname(out),exist_ok=True)
        with open(out,'w',encoding='utf-8') as o:
            o.write('{\n'+',\n'.join('  %s: %s'%(json.dumps(k,ensure_ascii=False),json.dumps(v,ensure_ascii=False,default=str)) for k,v in campos.items())+'\n}\n')
        n+=1
print(n, 'skipped', skipped)
