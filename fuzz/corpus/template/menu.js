// A menu of ##@projectName##
var menuItems = [
##foreach MenuChildren(0) as @item##
	{ title: '##@item.strTitle j##', children: ##hasMenuChildren(@item.id)##, items: [##foreach MenuChildren(@item.id) as @sub##'##@sub.strTitle j##'##if !@last##, ##endif####endfor##] }##if !@last##,##endif##
##endfor##
];
var welcome = ##custom("LBL_WELCOME")##;
var hello = ##message(HELLO)##;
var label = ##label("orders","Customer Name")##;
